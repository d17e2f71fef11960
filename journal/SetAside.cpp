// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/SetAside.h"

#include "journal/Utf8Path.h"

#include <array>
#include <cstdio>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Gives the time as 16 characters that sort by age and hold no colon, which Windows forbids in
// file names: 1:02:03 on 25 December 2026 becomes 20261225T010203Z. Fractions of a second are
// dropped, so two calls within one second give the same stamp and FreeName has to tell them apart.
std::string UtcStamp(std::chrono::system_clock::time_point now) {
    using namespace std::chrono;
    const auto seconds = floor<std::chrono::seconds>(now);
    const auto day = floor<days>(seconds);
    const year_month_day date{day};
    const hh_mm_ss time{seconds - day};
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%04d%02u%02uT%02d%02d%02dZ", int{date.year()},
                  unsigned{date.month()}, unsigned{date.day()}, int(time.hours().count()),
                  int(time.minutes().count()), int(time.seconds().count()));
    return text.data();
}

// Looks at the entry itself and does not follow links, so a link whose target is gone still counts
// as a taken name. The call on the left fills error before the right side reads it.
bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found && !error;
}

// The suffix is joined with += because / would start a new path component; SQLite looks for
// "journal.sqlite3-wal" right beside "journal.sqlite3".
fs::path Companion(const fs::path& path, const char* suffix) {
    fs::path companion = path;
    companion += suffix;
    return companion;
}

// A name that neither the file nor its companions take yet.
fs::path FreeName(const fs::path& path, const std::string& label, const std::string& stamp) {
    for (int attempt = 1;; ++attempt) {
        std::string stem = Utf8FromPath(path.stem());
        stem += '.';
        stem += label;
        stem += '-';
        stem += stamp;
        // The first try carries no counter; the second ends in "-2", as in
        // "journal.set-aside-20261225T010203Z-2.sqlite3".
        if (attempt > 1) {
            stem += '-';
            stem += std::to_string(attempt);
        }
        fs::path candidate =
            path.parent_path() / PathFromUtf8(stem + Utf8FromPath(path.extension()));
        // The companions' names must be free too: a leftover log under the new name would
        // otherwise be taken for this file's own.
        if (!Exists(candidate) && !Exists(Companion(candidate, "-wal")) &&
            !Exists(Companion(candidate, "-shm"))) {
            return candidate;
        }
    }
}

} // namespace

std::optional<std::string> SetAsideFiles(const std::string& path,
                                         std::chrono::system_clock::time_point now,
                                         std::string& error) {
    return RenameBeside(path, "set-aside", now, error);
}

// Renames the main file first and its companions after it, all to the one name FreeName chose. The
// database should be closed by then, since SQLite finds the log by the file's name.
std::optional<std::string> RenameBeside(const std::string& path, const std::string& label,
                                        std::chrono::system_clock::time_point now,
                                        std::string& error) {
    const fs::path file = PathFromUtf8(path);
    std::error_code failure;
    // A missing file, a directory and a path whose status cannot be read all end here, before
    // anything is renamed.
    if (!fs::is_regular_file(file, failure)) {
        error = path + " is no file that could be renamed";
        return std::nullopt;
    }
    const fs::path target = FreeName(file, label, UtcStamp(now));
    fs::rename(file, target, failure);
    if (failure) {
        error = "cannot rename " + path + ": " + failure.message();
        return std::nullopt;
    }
    // The log holds committed answers that belong to the file: it goes with it, and so does its
    // index, so that nothing of the old file is read into the new journal.
    for (const char* suffix : {"-wal", "-shm"}) {
        const fs::path companion = Companion(file, suffix);
        // A missing companion is normal: SQLite removes both when the last connection closes
        // cleanly.
        if (Exists(companion)) {
            fs::rename(companion, Companion(target, suffix), failure);
            if (failure) {
                error = "cannot rename " + Utf8FromPath(companion) + ": " + failure.message();
                return std::nullopt;
            }
        }
    }
    return Utf8FromPath(target);
}
