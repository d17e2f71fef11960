// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in prize program: writes its arguments, one a line in UTF-8, into the file named
// first, so a test can see that it ran and what it was given.
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include <shellapi.h>
#endif

namespace {

// The arguments as given: on Windows from the wide command line, since the narrow argv holds
// them in the ANSI code page and loses every letter outside it.
std::vector<std::filesystem::path> Arguments([[maybe_unused]] int argc,
                                             [[maybe_unused]] char* argv[]) {
    std::vector<std::filesystem::path> arguments;
#ifdef _WIN32
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    for (int i = 1; wide != nullptr && i < count; ++i) {
        arguments.emplace_back(wide[i]);
    }
    LocalFree(wide);
#else
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
#endif
    return arguments;
}

// Writes the arguments after the first into the file it names, whole or not at all.
void Record(const std::vector<std::filesystem::path>& arguments) {
    const std::filesystem::path& target = arguments.front();
    std::filesystem::path part = target;
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary);
        for (auto it = arguments.begin() + 1; it != arguments.end(); ++it) {
            const std::u8string text = it->u8string();
            out << std::string(text.begin(), text.end()) << '\n';
        }
    }
    std::filesystem::rename(part, target);
}

} // namespace

int main(int argc, char* argv[]) {
    try {
        const std::vector<std::filesystem::path> arguments = Arguments(argc, argv);
        if (arguments.empty()) {
            return 2;
        }
        Record(arguments);
        return 0;
    } catch (const std::exception&) {
        return 1; // the test sees that nothing was recorded
    }
}
