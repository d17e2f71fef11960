// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/facts/Facts.h"
#include "diary/figures/DiaryData.h"
#include "diary/figures/Outcomes.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

// What a player knows of each fact. An ask is one asking of the fact as the diary groups them
// (diary/Outcomes.h), counted when it got a verdict: right at once when its first judged Enter
// was right, else missed. Its first-try time runs from the question to that Enter, "not
// understood"s included.
enum class FactState : std::uint8_t {
    NeverAsked, // не встречался
    Learning,   // учит: asked, neither of the two below
    NeedsWork,  // ошибка: the latest ask was missed
    // знает: the latest ask was right at once, and since the latest missed ask (or ever) it was
    // right at once within the quick limit on at least two different local days
    Fluent,
};
inline constexpr int FactStateCount = 4;

// "не встречался", "учит", "ошибка", "знает".
std::string_view StateWord(FactState state);
// What tells the state without colour: "✓" знает, "·" учит, "×" ошибка, "" never asked.
std::string_view StateMark(FactState state);

// The quick limit, in whole seconds, as the diary keeps it.
inline constexpr int DefaultQuickSeconds = 6;
inline constexpr int FewestQuickSeconds = 1;
inline constexpr int MostQuickSeconds = 30;

// One fact's figures for one player.
struct FactFigures {
    FactState State = FactState::NeverAsked;
    int Asks = 0;
    int RightAtOnce = 0;
    std::optional<LocalDay> LastAsked; // the local day of the latest ask
    std::optional<std::int64_t> MedianFirstTryMs;

    bool operator==(const FactFigures&) const = default;
};

// Every fact's figures, by FactIndex.
struct FactMap {
    std::array<FactFigures, FactCount> Facts{};

    const FactFigures& Of(const Exercise& fact) const {
        return Facts[static_cast<std::size_t>(FactIndex(fact))];
    }
    // Facts in the state; with a limit, of those the trainer asks at that limit only.
    int Count(FactState state, std::optional<int> hiLevel = std::nullopt) const;
    bool Empty() const { return Count(FactState::NeverAsked) == FactCount; }

    bool operator==(const FactMap&) const = default;
};

// How the map is worked out.
struct FactOptions {
    int QuickSeconds = DefaultQuickSeconds;
    std::optional<LanguageId> Language; // every language pooled when empty
    std::optional<LocalDay> Through;    // as of the end of that local day; now when empty
};

// Follows one player's facts, one answer at a time, in order of time. The states are known
// after every answer, so that the counts at many moments take a single pass.
class FactTally {
public:
    explicit FactTally(int quickSeconds, std::optional<LanguageId> language = std::nullopt);

    // Answers of other languages than the chosen one and what is no fact are passed over.
    void Add(const AnswerRecord& answer);

    FactState StateOf(int index) const;
    // Facts in the state now; with a limit, of those the trainer asks at that limit only.
    int Count(FactState state, std::optional<int> hiLevel = std::nullopt) const;
    // The figures now; the medians are worked out here.
    FactMap Map() const;

private:
    struct Progress {
        int Asks = 0;
        int RightAtOnce = 0;
        std::int64_t LastDay = 0;
        bool LastMissed = false;
        int QuickDays = 0; // since the latest miss, up to two
        std::int64_t QuickDay = 0;
        std::vector<std::int64_t> FirstTryMs;
    };
    // Counts the ask the answer begins, with its first-try time when it has one.
    void Count(Progress& fact, const AnswerRecord& answer, const AskingStep& step,
               std::optional<std::int64_t> firstTryMs) const;

    std::int64_t quickMs_;
    std::optional<LanguageId> language_;
    std::array<Progress, FactCount> facts_{};
    Askings askings_;
    FirstEnterClock clock_;
};

// Hands one player's answers, in order of time, to the visitor; false when they could not be
// read. FactSources.h makes one of a list, a journal and a class.
using AnswerVisit = std::function<void(const AnswerRecord&)>;
using PlayerAnswers = std::function<bool(const AnswerVisit&)>;

// Each is empty when the answers could not be read.

// The map as of the options' moment.
std::optional<FactMap> MapFacts(const PlayerAnswers& answers, const FactOptions& options);

// Facts in state знает at the end of each local day given (in order), of those the trainer asks
// at the upper limit when one is given. The options' moment is not used.
std::optional<std::vector<int>> FluentAtDayEnds(const PlayerAnswers& answers,
                                                const std::vector<LocalDay>& days,
                                                const FactOptions& options,
                                                std::optional<int> hiLevel = std::nullopt);

// The figures above the map, now: facts in state знает of those the trainer asks at the limit,
// and how that changed over the last seven days (since the end of the day a week before today).
struct FluentAtLimit {
    int Fluent = 0;
    int OutOf = 0;
    int ChangeInWeek = 0;
};
std::optional<FluentAtLimit> CountFluentAtLimit(const PlayerAnswers& answers, LocalDay today,
                                                int hiLevel, const FactOptions& options);

// Facts in state знает at the end of each ISO week (Monday to Sunday), from the week of first to
// the week of last, one count per week.
struct WeekFluent {
    LocalDay Monday;
    int Fluent = 0;
};
std::optional<std::vector<WeekFluent>> FluentByWeek(const PlayerAnswers& answers, LocalDay first,
                                                    LocalDay last, const FactOptions& options);

// All the "Что знает" tab shows, in a single pass: the map now, the count at the limit with its
// change over the last seven days, and знает at the end of each week from firstWeek's to
// lastWeek's. The options' moment is not used.
struct FactOverview {
    FactMap Map;
    FluentAtLimit AtLimit;
    std::vector<WeekFluent> Weeks;
};
std::optional<FactOverview> ReadFactOverview(const PlayerAnswers& answers, LocalDay today,
                                             int hiLevel, LocalDay firstWeek, LocalDay lastWeek,
                                             const FactOptions& options);
