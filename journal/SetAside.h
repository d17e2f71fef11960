// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <optional>
#include <string>

// Renames a damaged or foreign journal beside itself, with its -wal and -shm files, so nothing
// of it is lost and a new journal can start: "journal.sqlite3" becomes
// "journal.set-aside-20261225T010203Z.sqlite3" (a counter follows the time when that is taken).
// Returns the new name of the file, or nothing (and the reason) when it could not be renamed.
std::optional<std::string> SetAsideFiles(const std::string& path,
                                         std::chrono::system_clock::time_point now,
                                         std::string& error);

// The same under another label: "journal.<label>-<time>.sqlite3".
std::optional<std::string> RenameBeside(const std::string& path, const std::string& label,
                                        std::chrono::system_clock::time_point now,
                                        std::string& error);
