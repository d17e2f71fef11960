// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/LanguageId.h"

#include <cstdint>
#include <functional>
#include <tuple>

// A moment as it was recorded: UTC, and the local offset from UTC at that moment.
struct RecordedTime {
    std::int64_t UtcMs = 0;         // milliseconds since 1970-01-01T00:00:00Z
    std::int32_t OffsetSeconds = 0; // east of UTC: +03:00 is 10800
};

// Days since 1970-01-01 of the local calendar day the moment fell on, in its own offset.
constexpr std::int64_t LocalDayNumber(const RecordedTime& time) {
    constexpr std::int64_t dayMs = std::int64_t{24} * 60 * 60 * 1000;
    const std::int64_t localMs = time.UtcMs + std::int64_t{time.OffsetSeconds} * 1000;
    const std::int64_t quotient = localMs / dayMs;
    return (localMs % dayMs < 0) ? quotient - 1 : quotient; // towards the earlier day
}

// One exercise as the child saw it: 7 - 3 is {7, 3, false}.
struct Exercise {
    int FirstOperand = 0;    // 0..19
    int SecondMagnitude = 0; // 0..19
    bool Addition = false;

    int Result() const {
        return Addition ? FirstOperand + SecondMagnitude : FirstOperand - SecondMagnitude;
    }
    bool operator==(const Exercise&) const = default;
    bool operator<(const Exercise& other) const {
        return std::tie(FirstOperand, SecondMagnitude, Addition) <
               std::tie(other.FirstOperand, other.SecondMagnitude, other.Addition);
    }
};

// Whether the draw can ask it: both numbers 0..19 and a result that is not negative. A journal
// may hold anything else; what cannot be asked is never taken from it.
constexpr bool CanBeAsked(int firstOperand, int secondMagnitude, bool addition) {
    const auto operand = [](int value) { return value >= 0 && value <= 19; };
    return operand(firstOperand) && operand(secondMagnitude) &&
           (addition || firstOperand >= secondMagnitude);
}

// How a judged answer went, as far as missed exercises care: a right answer after a "try
// again" is neither, since its miss is already told.
enum class PastVerdict : std::uint8_t {
    Wrong,           // a "try again" or a revealed answer
    RightAtFirstTry, // right with no "try again" before
};

struct PastAnswer {
    RecordedTime Time;
    LanguageId Language = 0;
    Exercise Asked;
    PastVerdict Verdict = PastVerdict::Wrong;
};

// The current player's past judged answers, which a journal keeps.
class AnswerHistory {
public:
    AnswerHistory() = default;
    AnswerHistory(const AnswerHistory&) = delete;
    AnswerHistory& operator=(const AnswerHistory&) = delete;
    AnswerHistory(AnswerHistory&&) = delete;
    AnswerHistory& operator=(AnswerHistory&&) = delete;
    virtual ~AnswerHistory() = default;

    // Every answer of the player in every language, oldest first. False when the answers
    // could not be read; what was visited before then is not to be trusted.
    virtual bool ForEachAnswer(const std::function<void(const PastAnswer&)>& visit) = 0;
};
