// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/settings/TestFiles.h"

#include "settings/Utf16.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

// Moves whole files as untranslated bytes and builds the expected bytes of a saved text, so that
// tests can compare files exactly. A file that cannot be opened reads as an empty string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string AsWritten(std::string_view text) {
    std::string crlf;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a bare LF gains a CR: "a\nb\r\n" becomes "a\r\nb\r\n". Testing i first avoids
        // looking before the start.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
            crlf += '\r';
        }
        crlf += text[i];
    }
    return "\xFF\xFE" + Utf16ToLittleEndian(Utf8ToUtf16(crlf));
}

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        files.push_back(entry.path().filename());
    }
    // Directory iteration has no defined order, so sorting makes the result comparable.
    std::ranges::sort(files);
    return files;
}
