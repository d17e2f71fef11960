// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/DiarySource.h"

#include <utility>

// Holds the diary's journal and answers queries on it, also while it cannot be read. Ensure opens
// the journal and has to come before the queries, which never open it themselves: until it is
// ready they give empty lists, 0 or a table of empty days.
DiarySource::DiarySource(std::string path, JournalAccess access)
    : path_(std::move(path)), access_(access) {}

bool DiarySource::Ensure() {
    // A ready journal is kept; in any other state it is opened anew, so calling again can pick up
    // one that has become readable.
    if (!journal_ || journal_->State() != JournalState::Ready) {
        journal_ = Journal::Open(path_, access_);
    }
    return journal_ && journal_->State() == JournalState::Ready;
}

JournalState DiarySource::State() const {
    return journal_ ? journal_->State() : JournalState::Missing;
}

std::string DiarySource::Message() const {
    return journal_ ? journal_->Message() : std::string();
}

bool DiarySource::IsReady() const {
    return journal_ && journal_->State() == JournalState::Ready;
}

std::vector<std::string> DiarySource::Players() {
    return IsReady() ? journal_->Players() : std::vector<std::string>();
}

std::int64_t DiarySource::LastAnswerId() {
    return IsReady() ? journal_->LastAnswerId() : 0;
}

DiaryView DiarySource::Load(const std::string& player, DayRange range, LocalDay today) {
    const std::optional<LocalDay> first = FirstDayOf(range, today);
    std::optional<DiarySummary> summary;
    if (IsReady()) {
        summary = ReadDiary(*journal_, player, first, today);
    }
    DiaryView view;
    if (summary) {
        view.Days = std::move(summary->Days);
        view.Missed = std::move(summary->Missed);
        view.Skipped = summary->Skipped;
    } else {
        // The table keeps its rows without a journal, all with zero answers; a range with no first
        // day shrinks to today.
        view.Days = SummariseDays({}, {}, first.value_or(today), today);
    }
    // Summed from the rows, so the totals agree with the table in either case.
    for (const DayRow& day : view.Days) {
        view.Answers += day.Answers;
        view.RightFirstTry += day.RightFirstTry;
    }
    return view;
}
