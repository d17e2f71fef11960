// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/figures/DayMath.h"
#include "diary/figures/DayTally.h"
#include "journal/Journal.h"
#include "journal/JournalHistory.h"
#include "quiz/RepeatRule.h"

#include <algorithm>

namespace {

// Runs are found by their start; one begun this long before the range may still reach into it.
constexpr std::int64_t RunReachMs = 2 * DayMs;

// Each exercise listed went wrong within the range, which ends today: every answer since its
// last miss, all the rule needs, lies in the range too.
void MarkDueAgain(std::vector<MissedExercise>& missed, const RepeatRule& rule, LocalDay today) {
    for (MissedExercise& exercise : missed) {
        if (const std::optional<std::int64_t> day =
                rule.DueFromDay(exercise.Language, exercise.Asked)) {
            exercise.DueAgain = std::max(DayOfNumber(*day), today);
        }
    }
}

} // namespace

std::optional<DiarySummary> ReadDiary(Journal& journal, const std::optional<std::string>& player,
                                      std::optional<LocalDay> first, LocalDay last) {
    AnswerFilter filter = FilterForDays(player, first.value_or(last), last);
    if (!first) {
        filter.FromUtcMs = AnswerFilter{}.FromUtcMs;
    }
    DayTally days(first, last);
    MissedTally missed;
    RepeatRule repeat;
    const bool read = journal.ForEachAnswer(filter, [&](const AnswerRecord& answer) {
        if (days.Add(answer)) {
            missed.Add(answer);
            if (const std::optional<PastAnswer> past = PastAnswerOf(answer)) {
                repeat.AddPast(*past);
            }
        }
    });
    if (!read) {
        return std::nullopt;
    }
    std::int64_t skipped = journal.SkippedRows();
    if (filter.FromUtcMs >= AnswerFilter{}.FromUtcMs + RunReachMs) {
        filter.FromUtcMs -= RunReachMs;
    }
    const std::vector<RunRecord> runs = journal.Runs(filter);
    if (journal.State() != JournalState::Ready) {
        return std::nullopt;
    }
    skipped += journal.SkippedRows();
    skipped += journal.RowsOutOfTime(player); // in no range of days
    std::vector<MissedExercise> ranked = missed.Ranked();
    if (player) { // the rule is one player's
        MarkDueAgain(ranked, repeat, last);
    }
    return DiarySummary{days.Rows(runs), std::move(ranked), skipped};
}
