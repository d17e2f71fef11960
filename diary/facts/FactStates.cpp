// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/facts/FactStates.h"

#include "diary/facts/IsoWeek.h"

#include <algorithm>
#include <limits>

namespace {

// Works out a player's fact figures by running the answers once through a FactTally. MapFacts
// wants only the final state, while the others need counts at the ends of chosen days and go
// through Follow, which stops at each such day before feeding a later answer. That works only if
// both the answers and the days come in order. A failed reading gives an empty result, never
// figures from part of the answers.
constexpr std::int64_t Week = 7;

// Feeds the answers to the tally; atEnd(i) sees it as of the end of the local day days[i] (in
// order): before the first answer of a later day, or after the last answer.
bool Follow(const PlayerAnswers& answers, FactTally& tally, const std::vector<std::int64_t>& days,
            const std::function<void(std::size_t)>& atEnd) {
    // Moves forward only, so atEnd is called once for each element of days, in order.
    std::size_t next = 0;
    const auto endDaysBefore = [&](std::int64_t day) {
        // Strictly less: a day stays open while its own answers come. With day ends 5 and 7 and
        // answers on days 5 and 9, the first answer closes nothing and the second closes both
        // before it is added.
        for (; next < days.size() && days[next] < day; ++next) {
            atEnd(next);
        }
    };
    const bool read = answers([&](const AnswerRecord& answer) {
        endDaysBefore(LocalDayNumber(answer.Time));
        tally.Add(answer);
    });
    // Closes the days on or after the last answer's; they all see the final tally. With no answers
    // at all, every day is closed here on an empty one.
    endDaysBefore(std::numeric_limits<std::int64_t>::max());
    return read;
}

// The Sundays of the weeks from first's to last's.
std::vector<std::int64_t> WeekEnds(LocalDay first, LocalDay last) {
    std::vector<std::int64_t> sundays;
    // The loop goes on while the week's Monday is not after last, so last's own week is included
    // whole. If first's Monday is day 100 and last is day 107, the Sundays are 106 and 113. A last
    // before that Monday gives none.
    for (std::int64_t sunday = DayNumber(MondayOf(first)) + Week - 1;
         sunday - (Week - 1) <= DayNumber(last); sunday += Week) {
        sundays.push_back(sunday);
    }
    return sundays;
}

std::vector<WeekFluent> Weeks(const std::vector<std::int64_t>& sundays,
                              const std::vector<int>& counts) {
    std::vector<WeekFluent> weeks;
    weeks.reserve(sundays.size());
    for (std::size_t i = 0; i < sundays.size(); ++i) {
        // Six days back from the Sunday is the Monday. The counts must match the Sundays one for
        // one.
        weeks.push_back({DayOfNumber(sundays[i] - (Week - 1)), counts[i]});
    }
    return weeks;
}

} // namespace

std::optional<FactMap> MapFacts(const PlayerAnswers& answers, const FactOptions& options) {
    FactTally tally(options.QuickSeconds, options.Language);
    const std::optional<std::int64_t> through =
        options.Through ? std::optional(DayNumber(*options.Through)) : std::nullopt;
    const bool read = answers([&](const AnswerRecord& answer) {
        // Later answers are skipped one by one, as the visitor has no way to end the reading.
        if (!through || LocalDayNumber(answer.Time) <= *through) {
            tally.Add(answer);
        }
    });
    if (!read) {
        return std::nullopt;
    }
    return tally.Map();
}

std::optional<std::vector<int>> FluentAtDayEnds(const PlayerAnswers& answers,
                                                const std::vector<LocalDay>& days,
                                                const FactOptions& options,
                                                std::optional<int> hiLevel) {
    FactTally tally(options.QuickSeconds, options.Language);
    std::vector<std::int64_t> numbers;
    numbers.reserve(days.size());
    for (const LocalDay day : days) {
        numbers.push_back(DayNumber(day));
    }
    std::vector<int> counts(days.size());
    if (!Follow(answers, tally, numbers,
                [&](std::size_t i) { counts[i] = tally.Count(FactState::Fluent, hiLevel); })) {
        return std::nullopt;
    }
    return counts;
}

std::optional<FluentAtLimit> CountFluentAtLimit(const PlayerAnswers& answers, LocalDay today,
                                                int hiLevel, const FactOptions& options) {
    const std::optional<FactOverview> overview =
        ReadFactOverview(answers, today, hiLevel, today, today, options);
    if (!overview) {
        return std::nullopt;
    }
    return overview->AtLimit;
}

std::optional<std::vector<WeekFluent>> FluentByWeek(const PlayerAnswers& answers, LocalDay first,
                                                    LocalDay last, const FactOptions& options) {
    const std::vector<std::int64_t> sundays = WeekEnds(first, last);
    FactTally tally(options.QuickSeconds, options.Language);
    std::vector<int> counts(sundays.size());
    if (!Follow(answers, tally, sundays,
                [&](std::size_t i) { counts[i] = tally.Count(FactState::Fluent); })) {
        return std::nullopt;
    }
    return Weeks(sundays, counts);
}

std::optional<FactOverview> ReadFactOverview(const PlayerAnswers& answers, LocalDay today,
                                             int hiLevel, LocalDay firstWeek, LocalDay lastWeek,
                                             const FactOptions& options) {
    const std::vector<std::int64_t> sundays = WeekEnds(firstWeek, lastWeek);
    const std::int64_t weekAgo = DayNumber(today) - Week;
    // The days whose ends are counted: the Sundays, and a week ago put in its place among them.
    std::vector<std::int64_t> days = sundays;
    // With Sundays 106, 113 and 120 and today 117, weekAgo is 110 and goes in at index 1, giving
    // 106, 110, 113, 120. If weekAgo is itself a Sunday it goes in just before its equal, and
    // Follow closes both at the same point.
    const auto at = std::lower_bound(days.begin(), days.end(), weekAgo);
    const std::size_t weekAgoIndex = static_cast<std::size_t>(at - days.begin());
    days.insert(at, weekAgo);
    FactTally tally(options.QuickSeconds, options.Language);
    std::vector<int> counts;
    int fluentWeekAgo = 0;
    if (!Follow(answers, tally, days, [&](std::size_t i) {
            // Told apart by index, not by day, since two entries may hold the same day. All others
            // are appended in order, so counts ends up with one entry per Sunday.
            if (i == weekAgoIndex) {
                fluentWeekAgo = tally.Count(FactState::Fluent, hiLevel);
            } else {
                counts.push_back(tally.Count(FactState::Fluent));
            }
        })) {
        return std::nullopt;
    }
    FactOverview overview;
    // Taken after the whole reading, so answers later than the last week's Sunday count in the map
    // too.
    overview.Map = tally.Map();
    overview.AtLimit.Fluent = overview.Map.Count(FactState::Fluent, hiLevel);
    overview.AtLimit.OutOf = FactsAtLimit(hiLevel);
    overview.AtLimit.ChangeInWeek = overview.AtLimit.Fluent - fluentWeekAgo;
    overview.Weeks = Weeks(sundays, counts);
    return overview;
}
