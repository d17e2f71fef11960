// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/DiaryData.h"
#include "journal/Journal.h"

#include <algorithm>

namespace {

constexpr std::int64_t RunReachMs = 2LL * 24 * 60 * 60 * 1000;

} // namespace

std::optional<DiarySummary> ReadDiary(Journal& journal, const std::optional<std::string>& player,
                                      std::optional<LocalDay> first, LocalDay last) {
    AnswerFilter filter = FilterForDays(player, first.value_or(last), last);
    if (!first) {
        filter.FromUtcMs = AnswerFilter{}.FromUtcMs;
    }
    std::vector<AnswerRecord> answers;
    if (!journal.ForEachAnswer(filter,
                               [&answers](const AnswerRecord& a) { answers.push_back(a); })) {
        return std::nullopt;
    }
    // Runs are found by their start; one begun before the range may still reach into it.
    AnswerFilter runFilter = filter;
    if (runFilter.FromUtcMs >= AnswerFilter{}.FromUtcMs + RunReachMs) {
        runFilter.FromUtcMs -= RunReachMs;
    }
    const std::vector<RunRecord> runs = journal.Runs(runFilter);
    if (journal.State() != JournalState::Ready) {
        return std::nullopt;
    }
    if (!first) {
        first = last;
        for (const AnswerRecord& answer : answers) {
            first = std::min(*first, LocalDayOf(answer.Time));
        }
    }
    KeepDays(answers, *first, last);
    DiarySummary summary;
    summary.Days = SummariseDays(answers, runs, *first, last);
    summary.Missed = RankMissed(answers);
    return summary;
}
