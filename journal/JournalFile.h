// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

// What a journal's file and the log beside it hold, told from the outside without a connection,
// which could create or change files beside it.

// The size of the log beside the file when it holds something; nothing for none, an empty one
// (a reader's connection may leave one beside a file that had none) or one that is no regular
// file: a link is never followed.
std::optional<std::uintmax_t> LogSize(const std::filesystem::path& file);
inline bool HoldsALog(const std::filesystem::path& file) {
    return LogSize(file).has_value();
}

// Whether the file starts as every SQLite database does.
bool HasSqliteHeader(const std::filesystem::path& file);

// Whether the file's header says its changes go to a log first.
bool InLogMode(const std::filesystem::path& file);
