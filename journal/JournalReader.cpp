// SPDX-License-Identifier: GPL-3.0-or-later
// The diary's side: players, answers and runs, in order of time.
#include "journal/Journal.h"

#include "journal/RowCheck.h"
#include "journal/Statement.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace {

// Reads the journal through SELECTs whose rows pass a check before they become records;
// ForEachAnswer, Runs and ForEachStoredAnswer count the refused ones in skipped_, set back to zero
// by each read. Reads that keep time order normally leave it to SQL. When a step reports
// corruption, ReadAroundDamage may set aroundDamage_, and Players, ForEachAnswer, Runs and
// LastAnswerId then read the bare tables, sorting in memory where order counts. The flag outlasts
// the call, so later reads start that way. AnswerFrom takes the columns below by position.
constexpr const char* AnswerColumns =
    "SELECT a.id, a.run, a.utc_ms, a.offset_s, p.name, a.language, a.first_operand, "
    "a.second_magnitude, a.addition, a.typed, a.think_ms, a.outcome, a.wrong_before "
    "FROM answers a LEFT JOIN players p ON p.id = a.player ";

// The casts check no range, so a row has to pass IsTrainerAnswerRow before it comes here. Computer
// stays empty; RunComputers fills it where it is wanted.
AnswerRecord AnswerFrom(const Statement& row) {
    AnswerRecord answer;
    answer.Id = row.Int(0);
    answer.Run = row.Int(1);
    answer.Time = {row.Int(2), static_cast<std::int32_t>(row.Int(3))};
    answer.Player = row.Text(4);
    answer.Language = static_cast<LanguageId>(row.Int(5));
    answer.Asked = {static_cast<int>(row.Int(6)), static_cast<int>(row.Int(7)), row.Int(8) != 0};
    answer.Typed = row.Text(9);
    answer.ThinkMs = row.Int(10);
    answer.Outcome = static_cast<JournalOutcome>(row.Int(11));
    answer.WrongBefore = static_cast<int>(row.Int(12));
    return answer;
}

// A run's row: id, start, player and recorded end, then its computer in the given column. A run
// that was killed has no recorded end: it ended with its last answer, or without one at its start.
RunRecord RunFrom(const Statement& row, int computerColumn, std::optional<Moment> lastAnswer) {
    RunRecord run;
    run.Id = row.Int(0);
    run.Start = {row.Int(1), static_cast<std::int32_t>(row.Int(2))};
    run.Player = row.Text(3);
    run.End = row.IsNull(4) ? lastAnswer.value_or(run.Start)
                            : Moment{row.Int(4), static_cast<std::int32_t>(row.Int(5))};
    // The column differs by caller: 8 in Runs, whose query puts the last answer's moment in 6 and
    // 7, and 6 in RunsAroundDamage, which finds that moment separately.
    run.Computer = row.Text(computerColumn);
    return run;
}

// The player's index serves the one case; the other reads every answer in the range.
std::string AnswerQuery(bool onePlayer) {
    // The range takes its start and leaves out its end: from 1000 to 2000, an answer at 1000 is
    // read and one at 2000 is not. Without a player ?1 does not occur, yet BindFilter may still
    // bind it, since SQLite counts parameters up to the highest number, ?3.
    std::string sql = AnswerColumns;
    if (onePlayer) {
        sql += "WHERE a.player = (SELECT id FROM players WHERE name = ?1) AND ";
    } else {
        sql += "WHERE ";
    }
    return sql + "a.utc_ms >= ?2 AND a.utc_ms < ?3 ORDER BY a.utc_ms, a.id";
}

// Around damage: no index, the table in the order of its rows, sorted here; the join cannot be
// turned round to scan the answers once per player.
std::string AnswerQueryAroundDamage() {
    std::string sql = AnswerColumns;
    sql.replace(sql.find("FROM"), std::string::npos,
                "FROM answers a NOT INDEXED CROSS JOIN players p NOT INDEXED ON p.id = a.player ");
    // One text serves both cases: a NULL in ?1 lets every player through. There is no ORDER BY, so
    // the caller has to sort.
    return sql + "WHERE (?1 IS NULL OR p.name = ?1) AND a.utc_ms >= ?2 AND a.utc_ms < ?3";
}

// Extended result codes keep the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and
// 779 & 0xff is 11, SQLITE_CORRUPT.
bool IsDamage(int result) {
    return (result & 0xff) == SQLITE_CORRUPT;
}

// This has to stay the same order as the ORDER BY in AnswerQuery, because AnswersAroundDamage uses
// it to tell which answers were delivered before the damage. The id settles equal times.
bool Earlier(const AnswerRecord& left, const AnswerRecord& right) {
    return std::tie(left.Time.UtcMs, left.Id) < std::tie(right.Time.UtcMs, right.Id);
}

// An answer's computer is its run's: looked up once per run, as a join per answer would cost
// the export a tenth of its time. Before step two there are none.
class RunComputers {
public:
    RunComputers(sqlite3* db, bool stepTwo) {
        if (stepTwo) {
            // Prepared only when the column exists; an empty lookup_ makes Fill leave the answer
            // untouched.
            lookup_.emplace(db, "SELECT computer FROM runs WHERE id = ?1");
        }
    }

    void Fill(AnswerRecord& answer) {
        if (!lookup_) {
            return;
        }
        // The entry is made empty before the lookup, so a run with no row, or one whose lookup
        // fails, is remembered with an empty computer and not asked for again.
        auto [known, added] = known_.try_emplace(answer.Run);
        if (added) {
            lookup_->Reset();
            if (lookup_->Bind(1, answer.Run).Step() == SQLITE_ROW) {
                known->second = lookup_->Text(0);
            }
        }
        answer.Computer = known->second;
    }

private:
    std::optional<Statement> lookup_;
    std::unordered_map<std::int64_t, std::string> known_;
};

// A filter left at its defaults asks for the whole span of 64-bit times, which the clamping
// narrows to EarliestTrainerMs up to, but not including, LatestTrainerMs.
void BindFilter(Statement& statement, const AnswerFilter& filter) {
    if (filter.Player) {
        statement.Bind(1, *filter.Player);
    } else {
        statement.BindNull(1);
    }
    // Rows at other times are counted by RowsOutOfTime, never read.
    statement.Bind(2, std::max(filter.FromUtcMs, EarliestTrainerMs))
        .Bind(3, std::min(filter.ToUtcMs, LatestTrainerMs));
}

} // namespace

std::vector<std::string> Journal::Players() {
    std::vector<std::string> players;
    if (db_ == nullptr) {
        return players;
    }
    const Operation operation(*this);
    // At most two passes: the second starts with around true, which keeps again false. Each pass
    // clears the list, so names read before the damage are not doubled.
    for (bool again = true; again;) {
        players.clear();
        // Kept for the whole pass, since ReadAroundDamage can set the flag before the pass has
        // been judged.
        const bool around = aroundDamage_;
        Statement select(db_, around ? "SELECT name FROM players NOT INDEXED"
                                     : "SELECT name FROM players ORDER BY name");
        int rc = 0;
        while ((rc = select.Step()) == SQLITE_ROW) {
            if (!select.IsNull(0)) {
                players.push_back(select.Text(0));
            }
        }
        // The order of the tests matters: ReadAroundDamage changes the journal's mode, so it is
        // asked only after an ordinary pass has failed. A pass around damage that stops early
        // reports nothing and keeps the names it found.
        again = rc != SQLITE_DONE && !around && ReadAroundDamage(rc);
        if (rc != SQLITE_DONE && !around && !again) {
            Fail(rc, "cannot read the players");
        }
    }
    std::sort(players.begin(), players.end());
    return players;
}

// Says whether the caller should read again without indexes. A journal open for recording never
// switches, so there damage is reported through Fail like any other error.
bool Journal::ReadAroundDamage(int result) {
    if (access_ == JournalAccess::Record || !IsDamage(result)) {
        return false;
    }
    aroundDamage_ = true;
    return true;
}

// What the table still gives up to its first damaged page, sorted; those up to the answer
// visited last were visited before the damage was met.
std::vector<AnswerRecord> Journal::AnswersAroundDamage(const AnswerFilter& filter,
                                                       const std::optional<AnswerRecord>& visited) {
    std::vector<AnswerRecord> answers;
    Statement select(db_, AnswerQueryAroundDamage());
    BindFilter(select, filter);
    skipped_ = 0; // this read meets every row of the range again
    // The end of the table and a damaged page both end the loop, and the caller is not told which
    // it was.
    while (select.Step() == SQLITE_ROW) {
        if (!IsTrainerAnswerRow(select)) {
            ++skipped_;
            continue;
        }
        AnswerRecord answer = AnswerFrom(select);
        // Only answers strictly after the last visited one are kept. If that was id 7 at 5000,
        // then id 9 at 5000 is kept, while id 7 itself and id 12 at 4000 are dropped.
        if (!visited || Earlier(*visited, answer)) {
            answers.push_back(std::move(answer));
        }
    }
    std::sort(answers.begin(), answers.end(), Earlier);
    return answers;
}

// Answers are visited while the query is still stepping, so some may have been delivered before a
// false comes back. True can also mean that damage was met and only what could still be read was
// delivered.
bool Journal::ForEachAnswer(const AnswerFilter& filter,
                            const std::function<void(const AnswerRecord&)>& visit) {
    if (db_ == nullptr) {
        return false;
    }
    const Operation operation(*this);
    RunComputers computers(db_, HasStepTwo());
    std::optional<AnswerRecord> visited;
    // The computer is filled in before the visit, and the answer is remembered after it as the
    // point from which a read around damage goes on.
    const auto deliver = [&](AnswerRecord answer) {
        computers.Fill(answer);
        visit(answer);
        visited = std::move(answer);
    };
    skipped_ = 0;
    // Anything but SQLITE_DONE would do: when the journal is already in the damage mode the query
    // is skipped, and a done result would return before anything was read.
    int rc = SQLITE_CORRUPT;
    if (!aroundDamage_) {
        Statement select(db_, AnswerQuery(filter.Player.has_value()));
        BindFilter(select, filter);
        while ((rc = select.Step()) == SQLITE_ROW) {
            if (IsTrainerAnswerRow(select)) {
                deliver(AnswerFrom(select));
            } else {
                ++skipped_;
            }
        }
    }
    if (rc == SQLITE_DONE) {
        return true;
    }
    if (aroundDamage_ || ReadAroundDamage(rc)) {
        for (AnswerRecord& answer : AnswersAroundDamage(filter, visited)) {
            deliver(std::move(answer));
        }
        return true;
    }
    Fail(rc, "cannot read the answers");
    return false;
}

std::vector<AnswerRecord> Journal::Answers(const AnswerFilter& filter) {
    std::vector<AnswerRecord> answers;
    // The result is dropped, so after a failure the list holds the answers read until then.
    ForEachAnswer(filter, [&answers](const AnswerRecord& answer) { answers.push_back(answer); });
    return answers;
}

std::vector<RunRecord> Journal::Runs(const AnswerFilter& filter) {
    std::vector<RunRecord> runs;
    if (db_ == nullptr) {
        return runs;
    }
    const Operation operation(*this);
    if (aroundDamage_) {
        return RunsAroundDamage(filter);
    }
    // Before step two the column does not exist; an empty text in its place keeps the positions
    // the same for RunFrom.
    const std::string computer = HasStepTwo() ? "r.computer" : "''";
    Statement select(
        db_, "SELECT r.id, r.start_utc_ms, r.start_offset_s, p.name, r.end_utc_ms, "
             "r.end_offset_s, l.utc_ms, l.offset_s, " +
                 computer +
                 " FROM runs r LEFT JOIN players p ON p.id = r.player "
                 "LEFT JOIN answers l ON l.id = (SELECT a.id FROM answers a WHERE a.run = r.id "
                 "ORDER BY a.utc_ms DESC, a.id DESC LIMIT 1) "
                 "WHERE (?1 IS NULL OR p.name = ?1) AND r.start_utc_ms >= ?2 "
                 "AND r.start_utc_ms < ?3 ORDER BY r.start_utc_ms, r.id");
    BindFilter(select, filter);
    skipped_ = 0;
    int rc = 0;
    while ((rc = select.Step()) == SQLITE_ROW) {
        if (!IsTrainerRunRow(select)) {
            ++skipped_;
            continue;
        }
        std::optional<Moment> lastAnswer;
        // A run without answers has NULL in both columns from the LEFT JOIN. Only a moment that
        // passes the check may stand in for a missing end.
        if (IsTrainerMoment(select, 6, 7)) {
            lastAnswer = Moment{select.Int(6), static_cast<std::int32_t>(select.Int(7))};
        }
        runs.push_back(RunFrom(select, 8, lastAnswer));
    }
    if (rc != SQLITE_DONE && ReadAroundDamage(rc)) {
        // The runs gathered so far are thrown away and the list is built afresh. Unlike in
        // ForEachAnswer, none of them has reached the caller yet.
        return RunsAroundDamage(filter);
    }
    if (rc != SQLITE_DONE) {
        Fail(rc, "cannot read the runs");
    }
    return runs;
}

std::vector<RunRecord> Journal::RunsAroundDamage(const AnswerFilter& filter) {
    // The last answer of each run, for the runs that were killed.
    std::map<std::int64_t, std::pair<std::int64_t, Moment>> last;
    {
        Statement select(db_, "SELECT run, id, utc_ms, offset_s FROM answers NOT INDEXED");
        while (select.Step() == SQLITE_ROW) {
            if (!IsTrainerMoment(select, 2, 3)) {
                continue;
            }
            const std::pair<std::int64_t, Moment> answer{
                select.Int(1), {select.Int(2), static_cast<std::int32_t>(select.Int(3))}};
            // The first answer met for a run is stored and gives way only to a later one, by time
            // and then id, as the rows come in no order of time. With answers at 5000, 7000 and
            // 6000, the run keeps 7000.
            auto [at, added] = last.try_emplace(select.Int(0), answer);
            if (!added && std::tie(at->second.second.UtcMs, at->second.first) <
                              std::tie(answer.second.UtcMs, answer.first)) {
                at->second = answer;
            }
        }
    }
    std::vector<RunRecord> runs;
    const std::string computer = HasStepTwo() ? "r.computer" : "''";
    Statement select(db_, "SELECT r.id, r.start_utc_ms, r.start_offset_s, p.name, r.end_utc_ms, "
                          "r.end_offset_s, " +
                              computer +
                              " FROM runs r NOT INDEXED "
                              "CROSS JOIN players p NOT INDEXED ON p.id = r.player "
                              "WHERE (?1 IS NULL OR p.name = ?1) AND r.start_utc_ms >= ?2 "
                              "AND r.start_utc_ms < ?3");
    BindFilter(select, filter);
    skipped_ = 0;
    while (select.Step() == SQLITE_ROW) {
        if (!IsTrainerRunRow(select)) {
            ++skipped_;
            continue;
        }
        std::optional<Moment> lastAnswer;
        if (const auto at = last.find(select.Int(0)); at != last.end()) {
            lastAnswer = at->second.second;
        }
        runs.push_back(RunFrom(select, 6, lastAnswer));
    }
    // Takes the place of the ORDER BY in Runs, by the same two keys.
    std::sort(runs.begin(), runs.end(), [](const RunRecord& left, const RunRecord& right) {
        return std::tie(left.Start.UtcMs, left.Id) < std::tie(right.Start.UtcMs, right.Id);
    });
    return runs;
}

// Nothing comes back for a closed journal, one before step two, a missing row or a failed read;
// only the failed read is reported through Fail.
std::optional<std::string> Journal::Identity() {
    if (db_ == nullptr || !HasStepTwo()) {
        return std::nullopt;
    }
    Statement select(db_, "SELECT id FROM identity WHERE one = 1");
    const int rc = select.Step();
    if (rc == SQLITE_ROW) {
        return select.Text(0);
    }
    if (rc != SQLITE_DONE) {
        Fail(rc, "cannot read the journal's identity");
    }
    return std::nullopt;
}

std::int64_t Journal::LastAnswerId() {
    if (db_ == nullptr) {
        return 0;
    }
    const Operation operation(*this);
    if (!aroundDamage_) {
        // max over an empty table is NULL, which coalesce turns into 0, so a sound read yields one
        // row even without answers.
        Statement select(db_, "SELECT coalesce(max(id), 0) FROM answers");
        const int rc = select.Step();
        if (rc == SQLITE_ROW) {
            return select.Int(0);
        }
        if (!ReadAroundDamage(rc)) {
            Fail(rc, "cannot read the answers");
            return 0;
        }
    }
    // Reached only in the damage mode. The result is the highest id met before the scan stops, or
    // 0 if it met none.
    std::int64_t last = 0;
    Statement select(db_, "SELECT id FROM answers NOT INDEXED");
    while (select.Step() == SQLITE_ROW) {
        last = std::max(last, select.Int(0));
    }
    return last;
}

std::int64_t Journal::RowsOutOfTime(const std::optional<std::string>& player) {
    if (db_ == nullptr) {
        return 0;
    }
    const Operation operation(*this);
    // Each term one range of the player's time index; a text sorts after every number, so it
    // lies above the range too. Around damage no index is trusted.
    const std::string whose =
        player ? "player = (SELECT id FROM players WHERE name = ?1) AND " : "";
    const char* notIndexed = aroundDamage_ ? " NOT INDEXED" : "";
    std::string sql = "SELECT 0";
    // Builds a sum of six counts, three for each table. The conditions exclude one another, so a
    // row is counted once: its time is NULL, below ?2, or at or above ?3.
    for (const auto& [table, column] :
         {std::pair{"answers", "utc_ms"}, std::pair{"runs", "start_utc_ms"}}) {
        for (const char* outside : {" IS NULL", " < ?2", " >= ?3"}) {
            sql += std::string(" + (SELECT count(*) FROM ") + table + notIndexed + " WHERE " +
                   whose + column + outside + ")";
        }
    }
    Statement select(db_, sql);
    // ?1 is in the text only when a player was given.
    if (player) {
        select.Bind(1, *player);
    }
    select.Bind(2, EarliestTrainerMs).Bind(3, LatestTrainerMs);
    // Only a count for the problem line: a failure here leaves the journal as it is.
    return select.Step() == SQLITE_ROW ? select.Int(0) : 0;
}

// Takes no filter and leaves Computer empty. Damage does not lead to a second read here: it ends
// in Fail and false, possibly after some answers were visited.
bool Journal::ForEachStoredAnswer(const std::function<void(const AnswerRecord&)>& visit) {
    if (db_ == nullptr) {
        return false;
    }
    // In the order of the rows: no index is read, the table once from end to end.
    Statement select(db_, std::string(AnswerColumns) + "ORDER BY a.id");
    skipped_ = 0;
    int rc = 0;
    while ((rc = select.Step()) == SQLITE_ROW) {
        if (IsTrainerAnswerRow(select)) {
            visit(AnswerFrom(select));
        } else {
            ++skipped_;
        }
    }
    if (rc != SQLITE_DONE) {
        Fail(rc, "cannot read the answers");
        return false;
    }
    return true;
}
