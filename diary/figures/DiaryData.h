// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journal/JournalRecords.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

class Journal;

// A local calendar day, as the recorded time with its recorded offset falls.
struct LocalDay {
    int Year = 1970;
    int Month = 1; // 1..12
    int Day = 1;   // 1..31
    // clang-tidy 14 takes the comparison with 0 it synthesises here for a null pointer.
    auto operator<=>(const LocalDay&) const = default; // NOLINT(modernize-use-nullptr)
};

LocalDay LocalDayOf(const Moment& moment);
// Days since 1970-01-01 and back, for stepping through a range.
std::int64_t DayNumber(LocalDay day);
LocalDay DayOfNumber(std::int64_t number);

// The UTC range that holds every moment whose local day lies in [first, last], whatever offset
// it was recorded with; what falls outside the days is left to the caller (SummariseDays and
// KeepDays do it).
AnswerFilter FilterForDays(std::optional<std::string> player, LocalDay first, LocalDay last);
// Drops the answers whose local day lies outside [first, last].
void KeepDays(std::vector<AnswerRecord>& answers, LocalDay first, LocalDay last);

// One row of the days table and one bar of the chart. A day without play has zero answers.
struct DayRow {
    LocalDay Day;
    // Exercises that got a verdict, each counted once on the day of its first: right at once,
    // right after a "try again", revealed, or left after a "try again" (a stop word or a kill
    // came next).
    int Answers = 0;
    // Of those, right at the first verdict.
    int RightFirstTry = 0;
    // From a question appearing to its first judged Enter.
    std::optional<std::int64_t> MedianFirstEnterMs;
    // From the runs.
    std::int64_t PlayedMs = 0;
};

// Every day from first to last (inclusive), in order, also the empty ones.
std::vector<DayRow> SummariseDays(const std::vector<AnswerRecord>& answers,
                                  const std::vector<RunRecord>& runs, LocalDay first,
                                  LocalDay last);

// An exercise this player got wrong in the range, per language.
struct MissedExercise {
    LanguageId Language = 0;
    Exercise Asked;
    int TimesAsked = 0; // times it was asked and got a verdict
    int Wrong = 0;      // of those, the times with a "try again" or a revealed answer
    Moment LastAsked;
    bool LastRightAtOnce = false;
    // From when the trainer's repeat mode asks it again (today when it is overdue); none once it
    // has been right at the first try on two days after the day of its last miss.
    std::optional<LocalDay> DueAgain;
};

// Most often wrong first.
std::vector<MissedExercise> RankMissed(const std::vector<AnswerRecord>& answers);

// Days of the recorded local calendar, from First (from the earliest when empty) to Last.
struct DaySpan {
    std::optional<LocalDay> First;
    LocalDay Last;
    // Whether the moment's own local day lies in it.
    bool Holds(const Moment& moment) const;
    // The UTC range that holds every such moment.
    AnswerFilter Filter(std::optional<std::string> player) const;
};

// The CSV file of the answers the filter selects (and of those only the ones whose local day
// the span holds), byte for byte as spreadsheets with Russian number settings read it. Returns
// the rows written, nothing when the journal could not be read.
std::optional<std::int64_t> WriteAnswersCsvRows(Journal& journal, const AnswerFilter& filter,
                                                const std::optional<DaySpan>& days,
                                                std::ostream& out);
// The same for every day; false when the journal could not be read.
bool WriteAnswersCsv(Journal& journal, const AnswerFilter& filter, std::ostream& out);

// What the diary shows of one player (or all) over a range of days, read in one go.
struct DiarySummary {
    std::vector<DayRow> Days;
    std::vector<MissedExercise> Missed;
    // Rows of the journal left out since the trainer never writes such values.
    std::int64_t Skipped = 0;
};

// The range runs from first (from the first answer's day when empty) to last. Empty when the
// journal could not be read; the journal's state and message tell why.
std::optional<DiarySummary> ReadDiary(Journal& journal, const std::optional<std::string>& player,
                                      std::optional<LocalDay> first, LocalDay last);
