// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/DiaryData.h"
#include "journal/Journal.h"

#include <algorithm>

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
    std::vector<RunRecord> runs = journal.Runs(filter);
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
