// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/RowCheck.h"

#include "journal/Statement.h"
#include "quiz/Exercise.h"
#include "quiz/Moment.h"
#include "quiz/Vocabulary.h"

#include <cstdint>
#include <initializer_list>

namespace {

// Decides whether a row read from the journal is usable by comparing its columns with fixed
// ranges. An answer row passes through AnswerValuesOf, which copies its numbers into a struct, and
// then IsTrainerAnswer, which judges the struct without touching the statement; a run row is
// judged on the statement directly. Columns are read by position, so the query's column order must
// match, and the statement must stand on a row.
constexpr std::int64_t DayMs = std::int64_t{24} * 60 * 60 * 1000;

bool Within(std::int64_t value, std::int64_t low, std::int64_t high) {
    return value >= low && value <= high;
}

// Types are tested first because SQLite converts on reading: a text "12abc" would come back from
// Int as 12.
bool Integers(const Statement& row, std::initializer_list<int> columns) {
    for (const int column : columns) {
        if (!row.IsInteger(column)) {
            return false;
        }
    }
    return true;
}

} // namespace

// The upper bound is exclusive, hence the - 1.
bool IsTrainerMoment(const Statement& row, int utcColumn, int offsetColumn) {
    return Integers(row, {utcColumn, offsetColumn}) &&
           Within(row.Int(utcColumn), EarliestTrainerMs, LatestTrainerMs - 1) &&
           Within(row.Int(offsetColumn), -WidestOffsetSeconds, WidestOffsetSeconds);
}

bool IsTrainerAnswerRow(const Statement& row) {
    return IsTrainerAnswer(AnswerValuesOf(row));
}

AnswerRowValues AnswerValuesOf(const Statement& row) {
    // id, run, utc_ms, offset_s, name, language, first_operand, second_magnitude, addition,
    // typed, think_ms, outcome, wrong_before
    AnswerRowValues values;
    // The name (4) and typed text (9) need only be non-null. On failure Present stays false, which
    // IsTrainerAnswer rejects.
    if (!Integers(row, {0, 1, 2, 3, 5, 6, 7, 8, 10, 11, 12}) || row.IsNull(4) || row.IsNull(9)) {
        return values;
    }
    values.Present = true;
    values.UtcMs = row.Int(2);
    values.OffsetSeconds = row.Int(3);
    values.Language = row.Int(5);
    values.FirstOperand = row.Int(6);
    values.SecondMagnitude = row.Int(7);
    values.Addition = row.Int(8);
    values.ThinkMs = row.Int(10);
    values.Outcome = row.Int(11);
    values.WrongBefore = row.Int(12);
    return values;
}

bool IsTrainerAnswer(const AnswerRowValues& values) {
    const std::int64_t first = values.FirstOperand;
    const std::int64_t second = values.SecondMagnitude;
    // Order matters: both operands are held to 0..19 before they are narrowed to int for
    // CanBeAsked.
    return values.Present && Within(values.UtcMs, EarliestTrainerMs, LatestTrainerMs - 1) &&
           Within(values.OffsetSeconds, -WidestOffsetSeconds, WidestOffsetSeconds) &&
           Within(values.Language, 1, LanguageCount) && Within(first, 0, 19) &&
           Within(second, 0, 19) && Within(values.Addition, 0, 1) &&
           CanBeAsked(static_cast<int>(first), static_cast<int>(second), values.Addition == 1) &&
           Within(values.ThinkMs, 0, DayMs) && Within(values.Outcome, 1, 4) &&
           Within(values.WrongBefore, 0, 1);
}

// An end with just one of its two columns filled is rejected.
bool IsTrainerRunRow(const Statement& row) {
    // id, start_utc_ms, start_offset_s, name, end_utc_ms, end_offset_s; a run the trainer did
    // not end has no end.
    return row.IsInteger(0) && !row.IsNull(3) && IsTrainerMoment(row, 1, 2) &&
           ((row.IsNull(4) && row.IsNull(5)) || IsTrainerMoment(row, 4, 5));
}
