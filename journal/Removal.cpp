// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/Removal.h"

#include "journal/Connection.h"
#include "journal/Schema.h"
#include "journal/Statement.h"
#include "journal/Utf8Path.h"

#include <sqlite3.h>

#include <algorithm>
#include <iterator>
#include <system_error>

namespace {

// Each statement reads ?1 as the player's name (NULL: everyone's) and ?2 as the
// moment (NULL: any time); players are left only by what they had.
constexpr const char* DeleteAnswers =
    "DELETE FROM answers WHERE (?1 IS NULL OR player = (SELECT id FROM players WHERE name = ?1)) "
    "AND (?2 IS NULL OR utc_ms < ?2)";
// Every run of a player named without a moment goes; otherwise only runs left without answers.
constexpr const char* DeleteRuns =
    "DELETE FROM runs WHERE (?1 IS NULL OR player = (SELECT id FROM players WHERE name = ?1)) "
    "AND ((?1 IS NOT NULL AND ?2 IS NULL) OR (start_utc_ms < ?2 "
    "AND NOT EXISTS (SELECT 1 FROM answers WHERE answers.run = runs.id)))";
constexpr const char* DeletePlayers =
    "DELETE FROM players WHERE (?1 IS NULL OR name = ?1) AND (?2 IS NULL OR ?2 IS NOT NULL) "
    "AND NOT EXISTS (SELECT 1 FROM runs WHERE runs.player = players.id) "
    "AND NOT EXISTS (SELECT 1 FROM answers WHERE answers.player = players.id)";

// Empty when the connection sees a sound journal of a version this program knows.
std::string Unfit(const Connection& connection, const std::string& path, bool check) {
    if (connection.OpenResult() != SQLITE_OK) {
        return "cannot open " + path + ": " + connection.Error();
    }
    const journal_schema::Inspection file = journal_schema::Inspect(connection.Db());
    if (file.Result != SQLITE_OK) {
        return path + " cannot be read: " + connection.Error();
    }
    if (file.Kind != journal_schema::FileKind::Ours || file.Version < 1) {
        return path + " is no journal";
    }
    if (file.Version > journal_schema::KnownVersion()) {
        return path + " was written by a newer program";
    }
    if (!check) {
        return {};
    }
    Statement integrity(connection.Db(), "PRAGMA integrity_check(1)");
    if (const int rc = integrity.Step(); rc != SQLITE_ROW) {
        return path + " cannot be checked: " + connection.Error();
    }
    if (integrity.Text(0) != "ok") {
        return path + " is damaged: " + integrity.Text(0);
    }
    return {};
}

int Run(sqlite3* db, const char* sql, const Removal& what, std::int64_t& changed) {
    Statement statement(db, sql);
    if (what.Player) {
        statement.Bind(1, *what.Player);
    } else {
        statement.BindNull(1);
    }
    if (what.BeforeUtcMs) {
        statement.Bind(2, *what.BeforeUtcMs);
    } else {
        statement.BindNull(2);
    }
    const int rc = statement.Step();
    changed = sqlite3_changes(db);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Delete(sqlite3* db, const Removal& what, RemovalResult& result) {
    if (const int rc = ExecuteSql(db, "BEGIN IMMEDIATE"); rc != SQLITE_OK) {
        return rc;
    }
    int rc = Run(db, DeleteAnswers, what, result.Answers);
    rc = rc == SQLITE_OK ? Run(db, DeleteRuns, what, result.Runs) : rc;
    rc = rc == SQLITE_OK ? Run(db, DeletePlayers, what, result.Players) : rc;
    if (rc == SQLITE_OK && what.Request) {
        Statement record(db, "INSERT OR IGNORE INTO applied_removals(request, applied_utc_ms) "
                             "VALUES (?1, ?2)");
        rc = record.Bind(1, *what.Request).Bind(2, what.AppliedUtcMs).Step();
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
    rc = rc == SQLITE_OK ? ExecuteSql(db, "COMMIT") : rc;
    if (rc != SQLITE_OK) {
        RollBack(db);
        result.Answers = result.Runs = result.Players = 0;
    }
    return rc;
}

} // namespace

RemovalResult RemoveFromJournal(const std::string& path, const Removal& what, int busyTimeoutMs) {
    RemovalResult result;
    std::error_code error;
    if (!std::filesystem::is_regular_file(PathFromUtf8(path), error)) {
        result.Message = path + " does not exist";
        return result;
    }
    // Looked at first through a connection that cannot write, which leaves the log of a file
    // that turns out not to be ours as it is.
    {
        const Connection look(path, SQLITE_OPEN_READONLY, busyTimeoutMs);
        if (result.Message = Unfit(look, path, true); !result.Message.empty()) {
            return result;
        }
    }
    const Connection write(path, SQLITE_OPEN_READWRITE, busyTimeoutMs);
    if (result.Message = Unfit(write, path, false); !result.Message.empty()) {
        return result;
    }
    sqlite3* const db = write.Db();
    if (const int rc = ExecuteSql(db, "PRAGMA secure_delete = ON"); rc != SQLITE_OK) {
        result.Message = "cannot prepare " + path + ": " + write.Error();
        return result;
    }
    if (Delete(db, what, result) != SQLITE_OK) {
        result.Message = "cannot remove from " + path + ": " + write.Error();
        return result;
    }
    result.Done = true;
    // The log still holds the pages as they were before; copied back and cut to nothing, it
    // holds none. A reader in the middle of a read is waited for within the busy timeout.
    const int checkpoint =
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (checkpoint != SQLITE_OK) {
        result.Message =
            "removed from " + path + ", but its -wal file could not be emptied: " + write.Error();
    }
    return result;
}

bool IsKnownKeepDays(std::uint32_t days) {
    return std::find(std::begin(KeptDayCounts), std::end(KeptDayCounts), days) !=
           std::end(KeptDayCounts);
}

std::optional<Removal> RetentionRemoval(std::uint32_t keepDays, std::int64_t nowUtcMs) {
    if (!IsKnownKeepDays(keepDays)) {
        return std::nullopt;
    }
    constexpr std::int64_t DayMs = 86'400'000;
    return Removal{std::nullopt, nowUtcMs - std::int64_t{keepDays} * DayMs};
}

std::vector<std::string> AppliedRequests(const std::string& path, int busyTimeoutMs) {
    std::vector<std::string> applied;
    const Connection look(path, SQLITE_OPEN_READONLY, busyTimeoutMs);
    if (look.OpenResult() != SQLITE_OK) {
        return applied;
    }
    Statement select(look.Db(), "SELECT request FROM applied_removals ORDER BY request");
    while (select.Step() == SQLITE_ROW) {
        applied.push_back(select.Text(0));
    }
    return applied;
}
