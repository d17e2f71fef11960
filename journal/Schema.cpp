// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/Schema.h"

#include "journal/Statement.h"

#include <sqlite3.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>

namespace journal_schema {

namespace {

// Step i turns version i into version i + 1. A released step is never changed; a new one is
// added at the end.
constexpr std::array<const char*, 3> Steps = {
    R"sql(
CREATE TABLE players (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL UNIQUE
);
CREATE TABLE runs (
  id INTEGER PRIMARY KEY,
  player INTEGER NOT NULL REFERENCES players(id),
  language INTEGER NOT NULL,
  start_utc_ms INTEGER NOT NULL,
  start_offset_s INTEGER NOT NULL,
  end_utc_ms INTEGER,
  end_offset_s INTEGER
);
CREATE TABLE answers (
  id INTEGER PRIMARY KEY,
  run INTEGER NOT NULL REFERENCES runs(id),
  player INTEGER NOT NULL REFERENCES players(id),
  utc_ms INTEGER NOT NULL,
  offset_s INTEGER NOT NULL,
  language INTEGER NOT NULL,
  first_operand INTEGER NOT NULL,
  second_magnitude INTEGER NOT NULL,
  addition INTEGER NOT NULL,
  typed TEXT NOT NULL,
  think_ms INTEGER NOT NULL,
  outcome INTEGER NOT NULL CHECK (outcome BETWEEN 1 AND 4),
  wrong_before INTEGER NOT NULL
);
CREATE INDEX answers_by_player_time ON answers(player, utc_ms);
CREATE INDEX answers_by_run ON answers(run, utc_ms);
CREATE INDEX runs_by_player_start ON runs(player, start_utc_ms);
)sql",
    // Every player's answers in time order without a sort; the journal's identity, its one row
    // written by Migrate; the computer a run was played on.
    R"sql(
CREATE INDEX answers_by_time ON answers(utc_ms, id);
CREATE TABLE identity (
  one INTEGER PRIMARY KEY CHECK (one = 1),
  id TEXT NOT NULL
);
ALTER TABLE runs ADD COLUMN computer TEXT NOT NULL DEFAULT '';
)sql",
    // The class folder's removal requests this journal has applied, by the request's file name
    // (which names no player), so that a snapshot tells how far a request has come.
    R"sql(
CREATE TABLE applied_removals (
  request TEXT PRIMARY KEY,
  applied_utc_ms INTEGER NOT NULL
);
)sql",
};

// 128 bits from the system's source of randomness, as 32 lowercase hex digits.
std::string NewIdentity() {
    std::random_device random;
    static constexpr char Hex[] = "0123456789abcdef";
    std::string id;
    for (int word = 0; word < 4; ++word) {
        std::uint32_t bits = random();
        for (int digit = 0; digit < 8; ++digit) {
            id += Hex[bits & 0xfU];
            bits >>= 4U;
        }
    }
    return id;
}

// Made once: a journal that has its identity keeps it.
int MakeIdentity(sqlite3* db) {
    Statement insert(db, "INSERT INTO identity(one, id) VALUES (1, ?1) ON CONFLICT DO NOTHING");
    const int rc = insert.Bind(1, NewIdentity()).Step();
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int SetVersion(sqlite3* db) {
    // PRAGMA takes no parameters; both numbers are this program's own constants.
    const std::string sql = "PRAGMA application_id = " + std::to_string(ApplicationId) +
                            "; PRAGMA user_version = " + std::to_string(KnownVersion()) + ";";
    return ExecuteSql(db, sql.c_str());
}

int ApplySteps(sqlite3* db) {
    const Inspection now = Inspect(db);
    if (now.Result != SQLITE_OK) {
        return now.Result;
    }
    if (now.Kind == FileKind::Foreign) {
        return SQLITE_NOTADB;
    }
    if (now.Version >= KnownVersion()) {
        return SQLITE_OK;
    }
    for (int step = now.Version; step < KnownVersion(); ++step) {
        if (const int rc = ExecuteSql(db, Steps.at(static_cast<std::size_t>(step)));
            rc != SQLITE_OK) {
            return rc;
        }
    }
    if (const int rc = MakeIdentity(db); rc != SQLITE_OK) {
        return rc;
    }
    return SetVersion(db);
}

} // namespace

int KnownVersion() {
    return static_cast<int>(Steps.size());
}

// One statement, so one snapshot: a file that another program creates at this moment is seen
// before its tables or after its version, never between.
Inspection Inspect(sqlite3* db) {
    Statement select(db, "SELECT (SELECT application_id FROM pragma_application_id()), "
                         "(SELECT user_version FROM pragma_user_version()), "
                         "(SELECT count(*) FROM sqlite_master)");
    if (const int rc = select.Step(); rc != SQLITE_ROW) {
        return {rc == SQLITE_DONE ? SQLITE_ERROR : rc};
    }
    const std::int64_t application = select.Int(0);
    const auto version = static_cast<int>(select.Int(1));
    const std::int64_t objects = select.Int(2);
    if (application == ApplicationId) {
        return {SQLITE_OK, FileKind::Ours, version};
    }
    if (application == 0 && version == 0 && objects == 0) {
        return {SQLITE_OK, FileKind::Empty, 0};
    }
    return {SQLITE_OK, FileKind::Foreign, version};
}

int CreateVersion(sqlite3* db, int version) {
    for (int step = 0; step < version && step < KnownVersion(); ++step) {
        if (const int rc = ExecuteSql(db, Steps.at(static_cast<std::size_t>(step)));
            rc != SQLITE_OK) {
            return rc;
        }
    }
    return SQLITE_OK;
}

int Migrate(sqlite3* db) {
    if (const int rc = ExecuteSql(db, "BEGIN IMMEDIATE"); rc != SQLITE_OK) {
        return rc;
    }
    const int rc = ApplySteps(db);
    if (rc != SQLITE_OK) {
        RollBack(db);
        return rc;
    }
    const int commit = ExecuteSql(db, "COMMIT");
    if (commit != SQLITE_OK) {
        RollBack(db);
    }
    return commit;
}

} // namespace journal_schema
