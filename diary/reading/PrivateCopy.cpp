// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/reading/PrivateCopy.h"

#include "journal/Utf8Path.h"

#include <random>

namespace {

std::filesystem::path WithSuffix(std::filesystem::path path, const char* suffix) {
    path += suffix;
    return path;
}

// A folder nobody else uses: several threads and programs make theirs at once.
std::filesystem::path MakeFolder(std::string& error) {
    std::error_code code;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(code);
    if (code) {
        error = code.message();
        return {};
    }
    std::random_device seed;
    std::mt19937_64 random(seed());
    constexpr int Attempts = 16;
    for (int i = 0; i < Attempts; ++i) {
        std::filesystem::path folder =
            temp / ("trimbola-copy-" + std::to_string(random() % 1'000'000'000'000ULL));
        if (std::filesystem::create_directory(folder, code)) {
            return folder;
        }
        if (code) {
            error = code.message();
            return {};
        }
    }
    error = "no free temporary folder";
    return {};
}

} // namespace

// The file first, then its log: the log's frames are newer than the file's pages, as SQLite
// expects. The index beside them is made anew from the log.
PrivateCopy::PrivateCopy(const std::filesystem::path& original) : folder_(MakeFolder(error_)) {
    if (folder_.empty()) {
        return;
    }
    const std::filesystem::path file = folder_ / original.filename();
    for (const char* suffix : {"", "-wal"}) {
        const std::filesystem::path from = WithSuffix(original, suffix);
        std::error_code code;
        if (*suffix != '\0' && !std::filesystem::is_regular_file(from, code)) {
            continue;
        }
        std::filesystem::copy_file(from, WithSuffix(file, suffix), code);
        if (code) {
            error_ = "cannot copy " + Utf8FromPath(std::filesystem::path(from).make_preferred()) +
                     ": " + code.message();
            return;
        }
    }
    file_ = file;
}

PrivateCopy::~PrivateCopy() {
    if (!folder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
}
