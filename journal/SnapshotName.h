// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <string>

// The name of a computer's snapshot in a class folder: "<computer>-<account>.trimbola.sqlite3".
// Every ASCII character but letters and digits is written as %XX (its byte in hex, capitals),
// so no file server refuses or changes the name and the one "-" between the two parts is never
// part of either; other characters (Cyrillic names) stay as they are, in UTF-8. Each part is cut
// to MaxPartBytes before it is written.
inline constexpr const char* SnapshotSuffix = ".trimbola.sqlite3";
inline constexpr std::size_t MaxPartBytes = 100;

std::string SnapshotFileName(const std::string& computer, const std::string& account);

struct SnapshotOwner {
    std::string Computer;
    std::string Account;
};
// The two parts of a name made above; nothing for any other name.
std::optional<SnapshotOwner> SnapshotNameParts(const std::string& fileName);
