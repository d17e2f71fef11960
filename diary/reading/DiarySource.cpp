// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/reading/DiarySource.h"

#include <utility>

namespace {

// As long as the journal's own default: a window may not wait longer.
constexpr int DefaultBusyTimeoutMs = 100;

} // namespace

// The class declares path_ before journal_, so path_ takes its copy before the parameter is moved
// into the journal; with the two members the other way round it would copy a moved-from string.
DiarySource::DiarySource(std::string path, JournalAccess access)
    : path_(path), access_(access), journal_(std::move(path), access, DefaultBusyTimeoutMs) {}

std::vector<std::string> DiarySource::Players() {
    Journal* journal = Ready();
    return journal != nullptr ? journal->Players() : std::vector<std::string>();
}

std::int64_t DiarySource::LastAnswerId() {
    Journal* journal = Ready();
    return journal != nullptr ? journal->LastAnswerId() : 0;
}

DiaryView DiarySource::Load(const std::string& player, DayRange range, LocalDay today) {
    const std::optional<LocalDay> first = FirstDayOf(range, today);
    // Stays empty both when the journal is not ready and when ReadDiary fails part way, so either
    // case shows days without answers.
    std::optional<DiarySummary> summary;
    if (Journal* journal = Ready()) {
        summary = ReadDiary(*journal, player, first, today);
    }
    DiaryView view;
    if (summary) {
        view.Days = std::move(summary->Days);
        view.Missed = std::move(summary->Missed);
        view.Skipped = summary->Skipped;
    } else {
        // An open-ended range has no first day, so without a summary it shrinks to today alone.
        view.Days = SummariseDays({}, {}, first.value_or(today), today);
    }
    for (const DayRow& day : view.Days) {
        view.Answers += day.Answers;
        view.RightFirstTry += day.RightFirstTry;
    }
    return view;
}
