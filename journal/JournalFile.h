// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

// What a journal's file and the log beside it hold, told from the outside without a connection,
// which could create or change files beside it.

// Whether a log with something in it lies beside the file: a reader's connection may leave an
// empty one beside a file that had none.
bool HoldsALog(const std::filesystem::path& file);

// Whether the file starts as every SQLite database does.
bool HasSqliteHeader(const std::filesystem::path& file);
