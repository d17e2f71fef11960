// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/DayMath.h"
#include "diary/DayTally.h"
#include "journal/Journal.h"

namespace {

// Runs are found by their start; one begun this long before the range may still reach into it.
constexpr std::int64_t RunReachMs = 2 * DayMs;

} // namespace

std::optional<DiarySummary> ReadDiary(Journal& journal, const std::optional<std::string>& player,
                                      std::optional<LocalDay> first, LocalDay last) {
    AnswerFilter filter = FilterForDays(player, first.value_or(last), last);
    if (!first) {
        // FilterForDays needs a first day, so the last one stood in for it; here the lower bound
        // is opened again to reach the earliest answer.
        filter.FromUtcMs = AnswerFilter{}.FromUtcMs;
    }
    DayTally days(first, last);
    MissedTally missed;
    const bool read = journal.ForEachAnswer(filter, [&](const AnswerRecord& answer) {
        // The filter may let through answers just outside the days; those the day tally refuses
        // must not count as missed either.
        if (days.Add(answer)) {
            missed.Add(answer);
        }
    });
    if (!read) {
        return std::nullopt;
    }
    // Moves the start back only where it stays at or above the default bound.
    if (filter.FromUtcMs >= AnswerFilter{}.FromUtcMs + RunReachMs) {
        filter.FromUtcMs -= RunReachMs;
    }
    const std::vector<RunRecord> runs = journal.Runs(filter);
    // Runs returns just a list, so a failed read shows only in the journal's state.
    if (journal.State() != JournalState::Ready) {
        return std::nullopt;
    }
    return DiarySummary{days.Rows(runs), missed.Ranked()};
}
