// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Whole-file reads and crash-safe replacement of small files (POSIX).

enum class ReadStatus { Read, Missing, Unreadable };

struct FileContents {
    ReadStatus Status = ReadStatus::Missing;
    std::string Bytes;
};

// A file larger than maxBytes counts as unreadable, so a huge file cannot exhaust memory.
FileContents ReadSmallFile(const std::filesystem::path& path, std::size_t maxBytes);

// Called with the temporary file once it is written and flushed, before it replaces the
// target; tests throw from it to play an interrupted save.
using BeforeReplaceHook = std::function<void(const std::filesystem::path& temporary)>;

// Writes a temporary file beside the target, flushes it to disk and renames it over the
// target, so the target holds the old bytes or the new ones and never a mix. Creates the
// folder when missing. False on any failure, with the target untouched and no temporary left.
bool ReplaceFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                           const BeforeReplaceHook& beforeReplace = {});
