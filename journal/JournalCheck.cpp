// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/JournalCheck.h"

#include "journal/Statement.h"

#include <sqlite3.h>

namespace {

// SQLite asks every so many steps of its machine whether to go on.
constexpr int StepsBetweenQuestions = 1000;
// The look reads every page once, in order: a cache beyond a few pages holds nothing it reads
// again, and would only add to the trainer's memory while it runs (KiB, as SQLite counts it).
constexpr char SmallCache[] = "PRAGMA cache_size = -64";

int Stopped(void* stop) {
    return static_cast<const std::atomic<bool>*>(stop)->load() ? 1 : 0;
}

} // namespace

std::optional<std::string> FindJournalDamage(const std::string& path,
                                             const std::atomic<bool>& stop) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return std::nullopt;
    }
    sqlite3_busy_timeout(db, 100);
    sqlite3_exec(db, SmallCache, nullptr, nullptr, nullptr);
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-const-cast): SQLite hands it back untouched
    sqlite3_progress_handler(db, StepsBetweenQuestions, Stopped,
                             const_cast<std::atomic<bool>*>(&stop));
    std::optional<std::string> damage;
    {
        // The first fault is enough to know; the rest would only take longer.
        Statement check(db, "PRAGMA integrity_check(1)");
        const int rc = check.Step();
        if (rc == SQLITE_ROW && check.Text(0) != "ok") {
            damage = check.Text(0);
        } else if ((rc & 0xff) == SQLITE_CORRUPT || (rc & 0xff) == SQLITE_NOTADB) {
            damage = sqlite3_errmsg(db);
        }
    }
    sqlite3_close(db);
    return damage;
}
