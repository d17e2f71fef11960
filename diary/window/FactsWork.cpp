// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/window/FactsWork.h"

#include "diary/facts/FactSources.h"
#include "diary/reading/DiaryJournal.h"

#include <utility>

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

FactsShown WorkOutFacts(const FactsAsk& ask, std::optional<FactWatch> watch,
                        const std::stop_token& stop) {
    FactsShown shown;
    const std::optional<LocalDay> first = FirstDayOf(ask.Range, ask.Today);
    DiaryJournal source(ask.Path, ask.Access, BusyTimeoutMs);
    if (!source.EnsureWaiting() || stop.stop_requested()) {
        // Before the trainer's first answer there is no journal, and nothing known yet.
        if (source.State() == JournalState::Missing) {
            shown.Read = true;
            for (const LocalDay end : WeekEnds(first.value_or(ask.Today), ask.Today)) {
                shown.Weeks.push_back({end, 0});
            }
        }
        return shown;
    }
    const FactOptions options{ask.QuickSeconds, ask.Language, ask.Today};
    if (!watch || !watch->Fits(ask.Player, options, ask.HiLevel)) {
        watch.emplace(ask.Player, options, ask.HiLevel);
    }
    if (!watch->Read(*source.Ready()) || stop.stop_requested()) {
        return shown;
    }
    shown.Read = true;
    shown.Map = watch->Map();
    shown.KnownWeekAgo = watch->FluentAtEnd(DayOfNumber(DayNumber(ask.Today) - WeekDays)).AtLimit;
    // The whole time's weeks start at the first answer.
    for (const LocalDay end :
         WeekEnds(first.value_or(watch->FirstDay().value_or(ask.Today)), ask.Today)) {
        shown.Weeks.push_back({end, watch->FluentAtEnd(end).All});
    }
    shown.Watch = std::move(watch);
    return shown;
}
