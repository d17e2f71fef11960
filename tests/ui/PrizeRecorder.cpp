// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in prize program: writes its arguments, one a line, into the file named first, so a
// test can see that it ran and what it was given.
#include <filesystem>
#include <fstream>

int main(int argc, char* argv[]) {
    if (argc < 2) {
        return 2;
    }
    const std::filesystem::path target = argv[1];
    const std::filesystem::path part = target.string() + ".part";
    {
        std::ofstream out(part);
        for (int i = 2; i < argc; ++i) {
            out << argv[i] << '\n';
        }
    }
    std::filesystem::rename(part, target); // whole or not at all
    return 0;
}
