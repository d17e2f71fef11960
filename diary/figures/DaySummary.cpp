// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/figures/DayTally.h"

#include "diary/figures/DayMath.h"
#include "diary/figures/Outcomes.h"

#include <algorithm>

namespace {

// A run is laid on the wall clock of its start and cut at each local midnight, so a run from
// 23:30 to 00:20 gives 30 minutes to one day and 20 to the next.
void CountRun(std::vector<DayRow>& rows, std::int64_t firstNumber, const RunRecord& run) {
    // The length comes from UTC, so a change of offset during the run does not alter it; an end
    // before the start counts as no time.
    const std::int64_t length = std::max<std::int64_t>(run.End.UtcMs - run.Start.UtcMs, 0);
    const std::int64_t start = LocalMs(run.Start);
    const std::int64_t end = start + length;
    const std::int64_t endNumber = firstNumber + static_cast<std::int64_t>(rows.size());
    // Days outside the rows are cut off at both ends. A run that ends exactly at midnight gives
    // nothing to the next day.
    for (std::int64_t day = std::max(LocalDayNumber(run.Start), firstNumber);
         day < endNumber && day * DayMs < end; ++day) {
        const std::int64_t from = std::max(start, day * DayMs);
        const std::int64_t to = std::min(end, (day + 1) * DayMs);
        rows[static_cast<std::size_t>(day - firstNumber)].PlayedMs += to - from;
    }
}

} // namespace

DayTally::DayTally(std::optional<LocalDay> first, LocalDay last) : last_(DayNumber(last)) {
    if (first) {
        first_ = DayNumber(*first);
    }
}

bool DayTally::Holds(std::int64_t day) const {
    return day <= last_ && (!first_ || day >= *first_);
}

bool DayTally::Add(const AnswerRecord& answer) {
    const std::optional<std::int64_t> firstEnter = clock_.Add(answer);
    // Also before the range: an exercise begun there is counted there.
    const AskingStep step = askings_.Add(answer);
    const std::int64_t day = LocalDayNumber(answer.Time);
    if (!Holds(day)) {
        return false;
    }
    // The pointer stays good while other days are added, because a map never moves its entries.
    if (recent_ == nullptr || recentNumber_ != day) {
        const auto [at, added] = days_.try_emplace(day);
        // A change of recorded offset can lead back to an earlier local day; its row is then found
        // again with its counts kept.
        if (added) {
            at->second.Row.Day = DayOfNumber(day);
        }
        recent_ = &at->second;
        recentNumber_ = day;
    }
    if (step.Begins) {
        ++recent_->Row.Answers;
        if (step.RightAtOnce) {
            ++recent_->Row.RightFirstTry;
        }
    }
    if (firstEnter) {
        recent_->Thinking.push_back(*firstEnter);
    }
    // Tells only that the day is in the range, even when the answer changed no figure.
    return true;
}

std::vector<DayRow> DayTally::Rows(const std::vector<RunRecord>& runs) {
    // Without a first day the rows start at the earliest day counted; with no answers at all there
    // is a single row, for the last day.
    const std::int64_t first =
        first_.value_or(days_.empty() ? last_ : std::min(days_.begin()->first, last_));
    // A first day after the last gives no rows.
    std::vector<DayRow> rows(
        static_cast<std::size_t>(std::max<std::int64_t>(last_ - first + 1, 0)));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].Day = DayOfNumber(first + static_cast<std::int64_t>(i));
    }
    for (auto& [number, day] : days_) {
        if (number < first || number > last_) {
            continue;
        }
        // The row whole as counted: a figure added to it arrives without a line here.
        DayRow& row = rows[static_cast<std::size_t>(number - first)];
        row = day.Row;
        row.MedianFirstEnterMs = Median(day.Thinking);
    }
    // The runs must come after the rows are copied in, since the copy would overwrite the PlayedMs
    // they add. They also reach days without answers.
    for (const RunRecord& run : runs) {
        CountRun(rows, first, run);
    }
    return rows;
}

std::vector<DayRow> SummariseDays(const std::vector<AnswerRecord>& answers,
                                  const std::vector<RunRecord>& runs, LocalDay first,
                                  LocalDay last) {
    // The answers must already be in order of time; those outside the days may be among them, as
    // the tally leaves them out.
    DayTally tally(first, last);
    for (const AnswerRecord& answer : answers) {
        tally.Add(answer);
    }
    return tally.Rows(runs);
}
