// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/JournalFile.h"

#include <array>
#include <fstream>
#include <string_view>

namespace {

constexpr std::string_view SqliteHeader{"SQLite format 3\0", 16};

} // namespace

bool HoldsALog(const std::filesystem::path& file) {
    std::filesystem::path log = file;
    log += "-wal";
    std::error_code error;
    const auto size = std::filesystem::file_size(log, error);
    return !error && size > 0;
}

bool HasSqliteHeader(const std::filesystem::path& file) {
    std::array<char, SqliteHeader.size()> start{};
    std::ifstream in(file, std::ios::binary);
    return in.read(start.data(), start.size()) &&
           std::string_view(start.data(), start.size()) == SqliteHeader;
}
