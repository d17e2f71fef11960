// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/DiaryData.h"

#include "diary/DayMath.h"
#include "diary/Outcomes.h"

#include <algorithm>

namespace {

// The rows of [first, last] with the thinking times of each day collected beside them.
class DayTable {
public:
    DayTable(LocalDay first, LocalDay last) : firstNumber_(DayNumber(first)) {
        const std::int64_t count = std::max<std::int64_t>(DayNumber(last) - firstNumber_ + 1, 0);
        rows_.resize(static_cast<std::size_t>(count));
        thinking_.resize(rows_.size());
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            rows_[i].Day = DayOfNumber(firstNumber_ + static_cast<std::int64_t>(i));
        }
    }

    // The row of a day number, or null outside the range.
    DayRow* Row(std::int64_t dayNumber) {
        const std::int64_t index = dayNumber - firstNumber_;
        if (index < 0 || index >= static_cast<std::int64_t>(rows_.size())) {
            return nullptr;
        }
        return &rows_[static_cast<std::size_t>(index)];
    }

    std::int64_t FirstNumber() const { return firstNumber_; }
    std::int64_t EndNumber() const { return firstNumber_ + static_cast<std::int64_t>(rows_.size()); }

    std::vector<std::int64_t>& Thinking(const DayRow& row) {
        return thinking_[static_cast<std::size_t>(&row - rows_.data())];
    }

    std::vector<DayRow> TakeRows() {
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            rows_[i].MedianFirstEnterMs = Median(thinking_[i]);
        }
        return std::move(rows_);
    }

private:
    // Of an even count, the mean of the two middle values.
    static std::optional<std::int64_t> Median(std::vector<std::int64_t>& values) {
        if (values.empty()) {
            return std::nullopt;
        }
        const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
        std::nth_element(values.begin(), middle, values.end());
        if (values.size() % 2 != 0) {
            return *middle;
        }
        const std::int64_t below = *std::max_element(values.begin(), middle);
        return below + (*middle - below) / 2;
    }

    std::int64_t firstNumber_;
    std::vector<DayRow> rows_;
    std::vector<std::vector<std::int64_t>> thinking_;
};

void CountAnswer(DayTable& table, const AnswerRecord& answer) {
    DayRow* row = table.Row(FloorDiv(LocalMs(answer.Time), DayMs));
    if (row == nullptr) {
        return;
    }
    if (Finishes(answer)) {
        ++row->Answers;
        if (RightAtOnce(answer)) {
            ++row->RightFirstTry;
        }
    }
    if (FirstJudged(answer)) {
        table.Thinking(*row).push_back(answer.ThinkMs);
    }
}

// A run is laid on the wall clock of its start and cut at each local midnight, so a run from
// 23:30 to 00:20 gives 30 minutes to one day and 20 to the next.
void CountRun(DayTable& table, const RunRecord& run) {
    const std::int64_t length = std::max<std::int64_t>(run.End.UtcMs - run.Start.UtcMs, 0);
    const std::int64_t start = LocalMs(run.Start);
    const std::int64_t end = start + length;
    const std::int64_t firstDay = std::max(FloorDiv(start, DayMs), table.FirstNumber());
    for (std::int64_t day = firstDay; day < table.EndNumber() && day * DayMs < end; ++day) {
        const std::int64_t from = std::max(start, day * DayMs);
        const std::int64_t to = std::min(end, (day + 1) * DayMs);
        table.Row(day)->PlayedMs += to - from;
    }
}

} // namespace

std::vector<DayRow> SummariseDays(const std::vector<AnswerRecord>& answers,
                                  const std::vector<RunRecord>& runs, LocalDay first,
                                  LocalDay last) {
    DayTable table(first, last);
    for (const AnswerRecord& answer : answers) {
        CountAnswer(table, answer);
    }
    for (const RunRecord& run : runs) {
        CountRun(table, run);
    }
    return table.TakeRows();
}
