// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/window/FactsWork.h"

#include "diary/facts/FactSources.h"
#include "diary/reading/DiaryJournal.h"

#include <algorithm>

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
    const PlayerAnswers answers = AnswersOf(*source.Ready(), filter);
    // The whole time's weeks start at the first answer, seen on the first reading.
    std::optional<LocalDay> firstAnswer;
    const PlayerAnswers watched = [&answers, &firstAnswer](const AnswerVisit& visit) {
        return answers([&visit, &firstAnswer](const AnswerRecord& answer) {
            firstAnswer = firstAnswer.value_or(LocalDayOf(answer.Time));
            visit(answer);
        });
    };
    const FactOptions options{ask.QuickSeconds, ask.Language, ask.Today};
    std::optional<FactMap> map = MapFacts(watched, options);
    if (!map || stop.stop_requested()) {
        return shown;
    }
    const std::vector<LocalDay> ends = WeekEnds(
        FirstDayOf(ask.Range, ask.Today).value_or(firstAnswer.value_or(ask.Today)), ask.Today);
    // The day a week before goes in among the weeks' ends, so that one reading counts them all.
    std::vector<LocalDay> days = ends;
    const LocalDay weekAgo = DayOfNumber(DayNumber(ask.Today) - WeekDays);
    const auto weekAgoAt = std::upper_bound(days.begin(), days.end(), weekAgo) - days.begin();
    days.insert(days.begin() + weekAgoAt, weekAgo);
    const std::optional<std::vector<int>> counts =
        FluentAtDayEnds(answers, days, options, ask.HiLevel);
    if (!counts) {
        return shown;
    }
    shown.Read = true;
    shown.Map = *map;
    shown.KnownWeekAgo = counts->at(static_cast<std::size_t>(weekAgoAt));
    for (std::size_t at = 0; at < ends.size(); ++at) {
        const std::size_t counted = at < static_cast<std::size_t>(weekAgoAt) ? at : at + 1;
        shown.Weeks.push_back({ends.at(at), counts->at(counted)});
    }
    return shown;
}
