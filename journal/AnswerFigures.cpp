// SPDX-License-Identifier: GPL-3.0-or-later
// The lean read of one player's answers: their numbers only, for figures over many answers.
#include "journal/Journal.h"

#include "journal/RowCheck.h"
#include "journal/Statement.h"

#include <sqlite3.h>

#include <string>
#include <tuple>

namespace {

// The columns of the answer query that IsTrainerAnswer checks, with the texts left out: the
// player is the one asked for, and only whether a typed text is there is looked at.
constexpr const char* FigureColumns =
    "SELECT a.id, a.run, a.utc_ms, a.offset_s, '', a.language, a.first_operand, "
    "a.second_magnitude, a.addition, CASE WHEN a.typed IS NULL THEN NULL ELSE '' END, "
    "a.think_ms, a.outcome, a.wrong_before FROM answers a ";

constexpr const char* OnePlayer =
    "a.player = (SELECT id FROM players WHERE name = ?1) AND a.utc_ms >= ?2 AND a.utc_ms < ?3 "
    "AND a.id > ?4";

// In order of time from the player's index. In stored order from the table alone, from the row
// after afterId on (the unary pluses keep the indexes out): quicker than the index's lookup of
// each row, even where other players' rows are passed over.
std::string FigureQuery(AnswerOrder order) {
    if (order == AnswerOrder::Time) {
        return std::string(FigureColumns) + "WHERE " + OnePlayer + " ORDER BY a.utc_ms, a.id";
    }
    return std::string(FigureColumns) +
           "WHERE a.id > ?4 AND +a.player = (SELECT id FROM players WHERE name = ?1) "
           "AND +a.utc_ms >= ?2 AND +a.utc_ms < ?3 ORDER BY a.id";
}

AnswerRecord FiguresFrom(const Statement& row, const AnswerRowValues& values) {
    AnswerRecord answer;
    answer.Id = row.Int(0);
    answer.Run = row.Int(1);
    answer.Time = {values.UtcMs, static_cast<std::int32_t>(values.OffsetSeconds)};
    answer.Language = static_cast<LanguageId>(values.Language);
    answer.Asked = {static_cast<int>(values.FirstOperand), static_cast<int>(values.SecondMagnitude),
                    values.Addition != 0};
    answer.ThinkMs = values.ThinkMs;
    answer.Outcome = static_cast<JournalOutcome>(values.Outcome);
    answer.WrongBefore = static_cast<int>(values.WrongBefore);
    return answer;
}

} // namespace

bool Journal::ForEachAnswerFigures(const std::string& player, std::int64_t afterId,
                                   AnswerOrder order,
                                   const std::function<void(const AnswerRecord&)>& visit) {
    if (db_ == nullptr) {
        return false;
    }
    const Operation operation(*this);
    std::optional<AnswerRecord> visited;
    skipped_ = 0;
    int rc = SQLITE_CORRUPT;
    if (!aroundDamage_) {
        Statement select(db_, FigureQuery(order));
        // Rows at other times are counted by RowsOutOfTime, never read.
        select.Bind(1, player).Bind(2, EarliestTrainerMs).Bind(3, LatestTrainerMs).Bind(4, afterId);
        while ((rc = select.Step()) == SQLITE_ROW) {
            const AnswerRowValues values = AnswerValuesOf(select);
            if (!IsTrainerAnswer(values)) {
                ++skipped_;
                continue;
            }
            visited = FiguresFrom(select, values);
            visit(*visited);
        }
    }
    if (rc == SQLITE_DONE) {
        return true;
    }
    if (aroundDamage_ || ReadAroundDamage(rc)) {
        AnswerFilter filter;
        filter.Player = player;
        for (AnswerRecord& answer : AnswersAroundDamage(filter, visited)) {
            if (answer.Id > afterId) {
                answer.Player.clear();
                answer.Typed.clear();
                visit(answer);
            }
        }
        return true;
    }
    Fail(rc, "cannot read the answers");
    return false;
}

std::optional<std::int64_t> Journal::FirstAnswerId(const std::string& player) {
    if (db_ == nullptr) {
        return std::nullopt;
    }
    const Operation operation(*this);
    const char* notIndexed = aroundDamage_ ? " NOT INDEXED" : "";
    Statement select(db_, std::string("SELECT a.id FROM answers a") + notIndexed + " WHERE " +
                              OnePlayer + " ORDER BY a.utc_ms, a.id LIMIT 1");
    select.Bind(1, player).Bind(2, EarliestTrainerMs).Bind(3, LatestTrainerMs).Bind(4, 0);
    // Only a check: a failure leaves the journal as it is, and the reader reads it all anew.
    return select.Step() == SQLITE_ROW ? std::optional(select.Int(0)) : std::nullopt;
}
