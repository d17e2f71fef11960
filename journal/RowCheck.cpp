// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/RowCheck.h"

#include "journal/Statement.h"
#include "quiz/Exercise.h"
#include "quiz/Moment.h"
#include "quiz/Vocabulary.h"

#include <cstdint>
#include <initializer_list>

namespace {

constexpr std::int64_t DayMs = std::int64_t{24} * 60 * 60 * 1000;

bool Within(std::int64_t value, std::int64_t low, std::int64_t high) {
    return value >= low && value <= high;
}

bool Integers(const Statement& row, std::initializer_list<int> columns) {
    for (const int column : columns) {
        if (!row.IsInteger(column)) {
            return false;
        }
    }
    return true;
}

} // namespace

bool IsTrainerMoment(const Statement& row, int utcColumn, int offsetColumn) {
    return Integers(row, {utcColumn, offsetColumn}) &&
           Within(row.Int(utcColumn), EarliestTrainerMs, LatestTrainerMs - 1) &&
           Within(row.Int(offsetColumn), -WidestOffsetSeconds, WidestOffsetSeconds);
}

bool IsTrainerAnswerRow(const Statement& row) {
    // id, run, utc_ms, offset_s, name, language, first_operand, second_magnitude, addition,
    // typed, think_ms, outcome, wrong_before
    if (!Integers(row, {0, 1, 5, 6, 7, 8, 10, 11, 12}) || row.IsNull(4) || row.IsNull(9) ||
        !IsTrainerMoment(row, 2, 3)) {
        return false;
    }
    const std::int64_t first = row.Int(6);
    const std::int64_t second = row.Int(7);
    const std::int64_t addition = row.Int(8);
    return Within(row.Int(5), 1, LanguageCount) && Within(first, 0, 19) && Within(second, 0, 19) &&
           Within(addition, 0, 1) &&
           CanBeAsked(static_cast<int>(first), static_cast<int>(second), addition == 1) &&
           Within(row.Int(10), 0, DayMs) && Within(row.Int(11), 1, 4) && Within(row.Int(12), 0, 1);
}

bool IsTrainerRunRow(const Statement& row) {
    // id, start_utc_ms, start_offset_s, name, end_utc_ms, end_offset_s; a run the trainer did
    // not end has no end.
    return row.IsInteger(0) && !row.IsNull(3) && IsTrainerMoment(row, 1, 2) &&
           ((row.IsNull(4) && row.IsNull(5)) || IsTrainerMoment(row, 4, 5));
}
