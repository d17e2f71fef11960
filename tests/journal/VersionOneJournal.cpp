// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/journal/VersionOneJournal.h"

#include <sqlite3.h>

#include <stdexcept>
#include <variant>

namespace {

// Released with version 1; never to change.
constexpr const char* VersionOneSchema = R"sql(
BEGIN IMMEDIATE;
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
PRAGMA application_id = 1416785250; PRAGMA user_version = 1;
COMMIT;
)sql";

} // namespace

// Opens or creates the file, switches it to WAL and runs the schema, stopping at the first step
// that fails. The journal mode comes first because it cannot change inside the schema's
// transaction. The tables are made without IF NOT EXISTS, so a file that already has them is
// refused.
VersionOneJournal::VersionOneJournal(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK ||
        sqlite3_exec(db_, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL", nullptr,
                     nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db_, VersionOneSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        // The message belongs to the connection and is copied before closing. The closing is done
        // here because a constructor that throws gets no destructor call.
        const std::string error = sqlite3_errmsg(db_);
        sqlite3_close_v2(db_);
        throw std::runtime_error("cannot make a version-1 journal: " + error);
    }
}

// When the last connection closes, SQLite normally moves the WAL's contents into the main file, so
// a test that reads the file's bytes after this finds the records there.
VersionOneJournal::~VersionOneJournal() {
    sqlite3_close_v2(db_);
}

// Binds the values in order to ?1, ?2 and so on, runs one statement and throws unless it
// completes. rc carries the first failure along: a failed prepare skips the binding, a failed bind
// skips the step. A statement that returns a row would count as failed, so this is for writes
// only.
void VersionOneJournal::Run(const std::string& sql, const std::vector<Value>& values) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr);
    for (std::size_t i = 0; rc == SQLITE_OK && i < values.size(); ++i) {
        const int index = static_cast<int>(i + 1);
        if (const auto* text = std::get_if<std::string>(&values[i])) {
            // Length -1 reads up to the first zero byte, and SQLITE_TRANSIENT makes SQLite keep a
            // copy of its own.
            rc = sqlite3_bind_text(statement, index, text->c_str(), -1, SQLITE_TRANSIENT);
        } else {
            rc = sqlite3_bind_int64(statement, index, std::get<std::int64_t>(values[i]));
        }
    }
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
    }
    // Comes before the throw so that the statement is released on either path; finalizing a null
    // one does nothing.
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) {
        throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_));
    }
}

// The insert does nothing for a known name, and the select then finds the id in both cases, so a
// player has one row however often they answer. The last inserted rowid would not do, since after
// a conflict it still belongs to an earlier insert.
std::int64_t VersionOneJournal::PlayerId(const std::string& name) {
    Run("INSERT INTO players(name) VALUES (?1) ON CONFLICT(name) DO NOTHING", {name});
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db_, "SELECT id FROM players WHERE name = ?1", -1, &select, nullptr);
    sqlite3_bind_text(select, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    const std::int64_t id =
        sqlite3_step(select) == SQLITE_ROW ? sqlite3_column_int64(select, 0) : 0;
    sqlite3_finalize(select);
    return id;
}

std::int64_t VersionOneJournal::StartRun(const RunStart& run) {
    // Has to come before the insert into runs: it may insert a player, and the rowid returned at
    // the end must be the run's.
    const std::int64_t player = PlayerId(run.Player);
    // The computer in RunStart is not stored, as this version has no column for it. The end
    // columns stay NULL until EndRun.
    Run("INSERT INTO runs(player, language, start_utc_ms, start_offset_s) "
        "VALUES (?1, ?2, ?3, ?4)",
        {player, std::int64_t{run.Language}, run.Start.UtcMs,
         std::int64_t{run.Start.OffsetSeconds}});
    return sqlite3_last_insert_rowid(db_);
}

// An id that matches no run changes no row, and the statement still completes, so nothing is
// thrown.
void VersionOneJournal::EndRun(std::int64_t run, const Moment& end) {
    Run("UPDATE runs SET end_utc_ms = ?2, end_offset_s = ?3 WHERE id = ?1",
        {run, end.UtcMs, std::int64_t{end.OffsetSeconds}});
}

// The player is looked up from the answer and not from its run. No id is given, so the rows are
// numbered as they are recorded, and an outcome outside 1 to 4 fails the table's check and throws.
void VersionOneJournal::RecordAnswer(const AnswerRecord& answer) {
    const std::int64_t player = PlayerId(answer.Player);
    // The list must follow the order of ?1 to ?12. The braces turn each number into the 64-bit
    // alternative of Value and refuse a narrowing conversion.
    Run("INSERT INTO answers(run, player, utc_ms, offset_s, language, first_operand, "
        "second_magnitude, addition, typed, think_ms, outcome, wrong_before) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)",
        {answer.Run, player, answer.Time.UtcMs, std::int64_t{answer.Time.OffsetSeconds},
         std::int64_t{answer.Language}, std::int64_t{answer.Asked.FirstOperand},
         std::int64_t{answer.Asked.SecondMagnitude}, std::int64_t{answer.Asked.Addition ? 1 : 0},
         answer.Typed, answer.ThinkMs, static_cast<std::int64_t>(answer.Outcome),
         std::int64_t{answer.WrongBefore}});
}
