// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/facts/FactStates.h"

#include "diary/facts/IsoWeek.h"

#include <limits>

namespace {

constexpr std::int64_t Week = 7;

} // namespace

std::optional<FactMap> MapFacts(const PlayerAnswers& answers, const FactOptions& options) {
    FactTally tally(options.QuickSeconds, options.Language);
    const std::optional<std::int64_t> through =
        options.Through ? std::optional(DayNumber(*options.Through)) : std::nullopt;
    const bool read = answers([&](const AnswerRecord& answer) {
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
    std::vector<int> counts;
    counts.reserve(days.size());
    const auto countUpTo = [&](std::int64_t before) {
        while (counts.size() < days.size() && DayNumber(days[counts.size()]) < before) {
            counts.push_back(tally.Count(FactState::Fluent, hiLevel));
        }
    };
    const bool read = answers([&](const AnswerRecord& answer) {
        countUpTo(LocalDayNumber(answer.Time));
        tally.Add(answer);
    });
    if (!read) {
        return std::nullopt;
    }
    countUpTo(std::numeric_limits<std::int64_t>::max());
    return counts;
}

std::optional<FluentAtLimit> CountFluentAtLimit(const PlayerAnswers& answers, LocalDay today,
                                                int hiLevel, const FactOptions& options) {
    FactTally tally(options.QuickSeconds, options.Language);
    const std::int64_t weekAgo = DayNumber(today) - Week;
    std::optional<int> before;
    const bool read = answers([&](const AnswerRecord& answer) {
        if (!before && LocalDayNumber(answer.Time) > weekAgo) {
            before = tally.Count(FactState::Fluent, hiLevel);
        }
        tally.Add(answer);
    });
    if (!read) {
        return std::nullopt;
    }
    const int fluent = tally.Count(FactState::Fluent, hiLevel);
    return FluentAtLimit{fluent, FactsAtLimit(hiLevel), fluent - before.value_or(fluent)};
}

std::optional<std::vector<WeekFluent>> FluentByWeek(const PlayerAnswers& answers, LocalDay first,
                                                    LocalDay last, const FactOptions& options) {
    std::vector<LocalDay> sundays;
    for (std::int64_t monday = DayNumber(MondayOf(first)); monday <= DayNumber(last);
         monday += Week) {
        sundays.push_back(DayOfNumber(monday + Week - 1));
    }
    const std::optional<std::vector<int>> counts = FluentAtDayEnds(answers, sundays, options);
    if (!counts) {
        return std::nullopt;
    }
    std::vector<WeekFluent> weeks;
    weeks.reserve(sundays.size());
    for (std::size_t i = 0; i < sundays.size(); ++i) {
        weeks.push_back({DayOfNumber(DayNumber(sundays[i]) - (Week - 1)), (*counts)[i]});
    }
    return weeks;
}
