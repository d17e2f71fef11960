// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/AnswerHistory.h"
#include "quiz/LanguageId.h"

#include <cstdint>
#include <map>
#include <optional>
#include <tuple>

// Which missed exercises are due to be asked again. A miss comes back in its own run once two
// other exercises have followed it, then on the 1st, 3rd and 7th local day after the day of the
// miss and every 7 days after that, until it has been right at the first try on two different
// days after that day. A new miss starts it over.
class RepeatRule {
public:
    // The answers of earlier runs, oldest first.
    void AddPast(const PastAnswer& answer);
    // The answers of this run as they are judged, each with the number of its question.
    void AddInRun(const PastAnswer& answer, std::int64_t question);

    // Of the exercises of the language due for the question numbered so on the local day
    // today, with a result within the limit, the one that has waited longest.
    std::optional<Exercise> Due(LanguageId language, int hiLevel, std::int64_t today,
                                std::int64_t question) const;

    // The local day from which the days rule has the exercise due, in the past when it is
    // overdue; none when it was never missed or is retired.
    std::optional<std::int64_t> DueFromDay(LanguageId language, const Exercise& exercise) const;

    // Exercises of the same run need two others between a miss and its return.
    static constexpr std::int64_t OthersBetween = 2;

private:
    struct Key {
        LanguageId Language = 0;
        Exercise Asked;
        bool operator<(const Key& other) const {
            return std::tie(Language, Asked) < std::tie(other.Language, other.Asked);
        }
    };
    struct State {
        std::int64_t MissDay = 0;
        std::int64_t MissUtcMs = 0;
        std::int64_t LastAskedDay = 0; // the miss's, or a later right answer's at the first try
        std::int64_t LastRightDay = 0;
        int RightDays = 0; // days after the miss's with a right answer at the first try
        std::optional<std::int64_t> MissQuestion; // missed in this run and not asked since
    };
    struct Waiting;

    void Add(const PastAnswer& answer, std::optional<std::int64_t> question);
    static std::optional<std::int64_t> DueFromDay(const State& state);
    static std::optional<Waiting> WaitingSince(const Key& key, const State& state,
                                               std::int64_t today, std::int64_t question);

    std::map<Key, State> states_;
};
