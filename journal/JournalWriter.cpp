// SPDX-License-Identifier: GPL-3.0-or-later
// The trainer's side: a run and its answers, each in a statement of its own.
#include "journal/Journal.h"

#include "journal/Statement.h"

#include <sqlite3.h>

#include <utility>

void Journal::NoticeOtherWriters() {
    Statement version(db_, "PRAGMA data_version");
    if (version.Step() != SQLITE_ROW || version.Int(0) == dataVersion_) {
        return;
    }
    dataVersion_ = version.Int(0);
    cachedPlayer_.clear();
    runsUnchecked_ = true;
}

bool Journal::RunGone(std::int64_t run) {
    if (db_ == nullptr || access_ != JournalAccess::Record) {
        return false;
    }
    const Operation operation(*this);
    NoticeOtherWriters();
    // The run is looked up once after each change by others, and other calls return at once. A
    // true answer is therefore given once: the next call says false until somebody else writes
    // again, so the caller has to act on the first.
    if (!std::exchange(runsUnchecked_, false)) {
        return false;
    }
    Statement select(db_, "SELECT 1 FROM runs WHERE id = ?1");
    const int rc = select.Bind(1, run).Step();
    runsUnchecked_ = rc != SQLITE_ROW && rc != SQLITE_DONE; // asked again at the next answer
    return rc == SQLITE_DONE;
}

std::optional<std::int64_t> Journal::PlayerId(const std::string& name) {
    NoticeOtherWriters();
    // An empty cachedPlayer_ means that nothing is cached, so an empty name is looked up each
    // time.
    if (!cachedPlayer_.empty() && cachedPlayer_ == name) {
        return cachedPlayerId_;
    }
    // Inserting first and selecting afterwards gives the id for new and known names alike. The
    // last inserted rowid would not do, as an insert that meets a conflict leaves it unchanged.
    Statement insert(db_, "INSERT INTO players(name) VALUES (?1) ON CONFLICT(name) DO NOTHING");
    if (const int rc = insert.Bind(1, name).Step(); rc != SQLITE_DONE) {
        Fail(rc, "cannot record the player");
        return std::nullopt;
    }
    Statement select(db_, "SELECT id FROM players WHERE name = ?1");
    if (const int rc = select.Bind(1, name).Step(); rc != SQLITE_ROW) {
        Fail(rc, "cannot find the player");
        return std::nullopt;
    }
    cachedPlayer_ = name;
    cachedPlayerId_ = select.Int(0);
    return cachedPlayerId_;
}

std::optional<std::int64_t> Journal::StartRun(const RunStart& run) {
    if (db_ == nullptr || access_ != JournalAccess::Record) {
        return std::nullopt;
    }
    const Operation operation(*this);
    const auto player = PlayerId(run.Player);
    if (!player) {
        return std::nullopt;
    }
    Statement insert(db_,
                     "INSERT INTO runs(player, language, start_utc_ms, start_offset_s, computer) "
                     "VALUES (?1, ?2, ?3, ?4, ?5)");
    insert.Bind(1, *player).Bind(2, run.Language).Bind(3, run.Start.UtcMs);
    insert.Bind(4, run.Start.OffsetSeconds).Bind(5, run.Computer);
    if (const int rc = insert.Step(); rc != SQLITE_DONE) {
        Fail(rc, "cannot record the start of a run");
        return std::nullopt;
    }
    Succeed();
    // PlayerId may insert a row too, but it ran before the run's insert, so the last rowid is the
    // run's. No other insert may come between.
    return sqlite3_last_insert_rowid(db_);
}

bool Journal::EndRun(std::int64_t run, const Moment& end) {
    if (db_ == nullptr || access_ != JournalAccess::Record) {
        return false;
    }
    const Operation operation(*this);
    Statement update(db_, "UPDATE runs SET end_utc_ms = ?2, end_offset_s = ?3 WHERE id = ?1");
    if (const int rc = update.Bind(1, run).Bind(2, end.UtcMs).Bind(3, end.OffsetSeconds).Step();
        rc != SQLITE_DONE) {
        Fail(rc, "cannot record the end of a run");
        return false;
    }
    Succeed();
    // The update also succeeds when no run has this id; it then changes 0 rows and the answer is
    // false.
    return sqlite3_changes(db_) == 1;
}

namespace {

constexpr const char* InsertAnswerSql =
    "INSERT INTO answers(run, player, utc_ms, offset_s, language, first_operand, "
    "second_magnitude, addition, typed, think_ms, outcome, wrong_before) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)";

} // namespace

int Journal::InsertAnswer(Statement& insert, const AnswerRecord& answer) {
    const auto player = PlayerId(answer.Player);
    if (!player) {
        // PlayerId has already reported its failure. This code only tells the caller to stop, and
        // neither caller calls Fail for it again.
        return SQLITE_ERROR;
    }
    // RecordAnswers uses one statement for many answers, and SQLite refuses new bindings on a
    // statement that has been stepped and not reset.
    insert.Reset();
    insert.Bind(1, answer.Run).Bind(2, *player).Bind(3, answer.Time.UtcMs);
    insert.Bind(4, answer.Time.OffsetSeconds).Bind(5, answer.Language);
    insert.Bind(6, answer.Asked.FirstOperand).Bind(7, answer.Asked.SecondMagnitude);
    insert.Bind(8, answer.Asked.Addition ? 1 : 0).Bind(9, answer.Typed).Bind(10, answer.ThinkMs);
    insert.Bind(11, static_cast<std::int64_t>(answer.Outcome)).Bind(12, answer.WrongBefore);
    const int rc = insert.Step();
    if (rc != SQLITE_DONE) {
        Fail(rc, "cannot record an answer");
    }
    return rc;
}

bool Journal::RecordAnswer(const AnswerRecord& answer) {
    if (db_ == nullptr || access_ != JournalAccess::Record) {
        return false;
    }
    const Operation operation(*this);
    Statement insert(db_, InsertAnswerSql);
    if (InsertAnswer(insert, answer) != SQLITE_DONE) {
        return false;
    }
    Succeed();
    return true;
}

// All the answers are kept or none: if the second of three fails, the first is rolled back with
// it. An empty list commits nothing and returns true.
bool Journal::RecordAnswers(const std::vector<AnswerRecord>& answers) {
    if (db_ == nullptr || access_ != JournalAccess::Record) {
        return false;
    }
    const Operation operation(*this);
    // IMMEDIATE takes the write lock at the start, so a journal busy with another writer fails
    // here, before any answer is inserted.
    if (const int rc = ExecuteSql(db_, "BEGIN IMMEDIATE"); rc != SQLITE_OK) {
        Fail(rc, "cannot record answers");
        return false;
    }
    bool written = true;
    {
        Statement insert(db_, InsertAnswerSql);
        for (const AnswerRecord& answer : answers) {
            if (InsertAnswer(insert, answer) != SQLITE_DONE) {
                written = false;
                break;
            }
        }
    }
    if (!written) {
        RollBack(db_);
        cachedPlayer_.clear(); // its row may have gone with the transaction
        return false;
    }
    if (const int rc = ExecuteSql(db_, "COMMIT"); rc != SQLITE_OK) {
        RollBack(db_);
        // PlayerId may have cached a player inserted in this transaction; keeping that id after
        // the rollback would give later answers a player without a row.
        cachedPlayer_.clear();
        Fail(rc, "cannot record answers");
        return false;
    }
    Succeed();
    return true;
}
