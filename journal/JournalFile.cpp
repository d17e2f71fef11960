// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/JournalFile.h"

#include <array>
#include <fstream>
#include <string_view>

namespace {

// Answers questions about a database from its directory entry and first bytes alone; a file that
// is missing, unreadable or too short gets the same answer as one without the property. The length
// 16 is given so that the closing zero byte counts too.
constexpr std::string_view SqliteHeader{"SQLite format 3\0", 16};

} // namespace

std::optional<std::uintmax_t> LogSize(const std::filesystem::path& file) {
    std::filesystem::path log = file;
    log += "-wal";
    std::error_code error;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(log, error))) {
        return std::nullopt;
    }
    // The log can vanish after the test above; error is then set and the answer is nothing.
    const std::uintmax_t size = std::filesystem::file_size(log, error);
    return !error && size > 0 ? std::optional(size) : std::nullopt;
}

bool HasSqliteHeader(const std::filesystem::path& file) {
    std::array<char, SqliteHeader.size()> start{};
    std::ifstream in(file, std::ios::binary);
    return in.read(start.data(), start.size()) &&
           std::string_view(start.data(), start.size()) == SqliteHeader;
}

// Bytes 18 and 19 of the header are 2 in a file whose changes go to a -wal first.
bool InLogMode(const std::filesystem::path& file) {
    std::array<char, 20> header{};
    std::ifstream in(file, std::ios::binary);
    return in.read(header.data(), header.size()) && header[18] == 2 && header[19] == 2;
}
