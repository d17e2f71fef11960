// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/FileUri.h"

// Backslashes become slashes before the bytes that need it are percent-escaped, so `C:\a#b.db`
// gives `file:/C:/a%23b.db?immutable=1`.
std::string ImmutableFileUri(const std::string& path) {
    std::string uri = "file:";
    std::string name = path;
    for (char& c : name) {
        if (c == '\\') {
            c = '/';
        }
    }
    if (name.size() > 1 && name[1] == ':') {
        uri += '/'; // a Windows drive letter
    }
    static constexpr char Hex[] = "0123456789ABCDEF";
    for (const char c : name) {
        // Where char is signed, a UTF-8 byte from 0x80 up would be negative and wrongly pass the
        // test for control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '%' || c == '?' || c == '#' || byte < 0x20) {
            uri += '%';
            uri += Hex[byte >> 4U];
            uri += Hex[byte & 0x0fU];
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}
