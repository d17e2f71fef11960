// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/window/FactsWork.h"

#include "diary/facts/FactSources.h"
#include "diary/reading/DiaryJournal.h"

#include <limits>

namespace {

// The thread may wait for a trainer's write longer than the window's thread would.
constexpr int BusyTimeoutMs = 1000;
constexpr std::int64_t WeekDays = 7;

} // namespace

std::vector<LocalDay> WeekEnds(LocalDay first, LocalDay today) {
    std::vector<LocalDay> ends;
    const std::int64_t last = DayNumber(today);
    // 1970-01-01 was a Thursday: day 3 was a Sunday.
    std::int64_t day = DayNumber(first);
    day += ((3 - day) % WeekDays + WeekDays) % WeekDays;
    for (; day < last; day += WeekDays) {
        ends.push_back(DayOfNumber(day));
    }
    ends.push_back(today);
    return ends;
}

FactsShown WorkOutFacts(const FactsAsk& ask, const std::stop_token& stop) {
    FactsShown shown;
    DiaryJournal source(ask.Path, ask.Access, BusyTimeoutMs);
    if (!source.EnsureWaiting() || stop.stop_requested()) {
        return shown;
    }
    AnswerFilter filter;
    filter.Player = ask.Player;
    // One reading: the counts are taken as the answers pass the end of each day they are for.
    FactTally tally(ask.QuickSeconds, ask.Language);
    const std::optional<LocalDay> first = FirstDayOf(ask.Range, ask.Today);
    const std::int64_t today = DayNumber(ask.Today);
    const std::int64_t weekAgo = today - WeekDays;
    std::vector<LocalDay> ends;
    bool endsKnown = false;
    std::optional<int> knownWeekAgo;
    const auto countBefore = [&](std::int64_t day) {
        while (shown.Weeks.size() < ends.size() && DayNumber(ends[shown.Weeks.size()]) < day) {
            shown.Weeks.push_back({ends[shown.Weeks.size()], tally.Count(FactState::Fluent)});
        }
        if (!knownWeekAgo && weekAgo < day) {
            knownWeekAgo = tally.Count(FactState::Fluent, ask.HiLevel);
        }
    };
    const bool read = AnswersOf(*source.Ready(), filter)([&](const AnswerRecord& answer) {
        const std::int64_t day = LocalDayNumber(answer.Time);
        if (!endsKnown) { // the whole time's weeks start at the first answer
            ends = WeekEnds(first.value_or(DayOfNumber(day)), ask.Today);
            endsKnown = true;
        }
        if (day <= today) {
            countBefore(day);
            tally.Add(answer);
        }
    });
    if (!read || stop.stop_requested()) {
        shown.Weeks.clear();
        return shown;
    }
    if (!endsKnown) {
        ends = WeekEnds(first.value_or(ask.Today), ask.Today);
    }
    countBefore(std::numeric_limits<std::int64_t>::max());
    shown.Read = true;
    shown.Map = tally.Map();
    shown.KnownWeekAgo = knownWeekAgo.value_or(0);
    return shown;
}
