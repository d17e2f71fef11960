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
    // Finished exercises, as the trainer's "Всего ответов" counts them.
    int Answers = 0;
    // Of those, right with no "try again" before.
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
    int TimesAsked = 0; // finished
    int Wrong = 0;      // times it went wrong ("try again" or revealed)
    Moment LastAsked;
    bool LastRightAtOnce = false;
    // From when the trainer's repeat mode asks it again (today when it is overdue); none once it
    // has been right at the first try on two days after the day of its last miss.
    std::optional<LocalDay> DueAgain;
};

// Most often wrong first.
std::vector<MissedExercise> RankMissed(const std::vector<AnswerRecord>& answers);

// The CSV file of the answers the filter selects, byte for byte as spreadsheets with Russian
// number settings read it. Returns false when the journal could not be read.
bool WriteAnswersCsv(Journal& journal, const AnswerFilter& filter, std::ostream& out);

// What the diary shows of one player (or all) over a range of days, read in one go.
struct DiarySummary {
    std::vector<DayRow> Days;
    std::vector<MissedExercise> Missed;
};

// The range runs from first (from the first answer's day when empty) to last. Empty when the
// journal could not be read; the journal's state and message tell why.
std::optional<DiarySummary> ReadDiary(Journal& journal, const std::optional<std::string>& player,
                                      std::optional<LocalDay> first, LocalDay last);
