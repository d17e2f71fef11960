// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/AnswerHistory.h"

#include <cstdint>
#include <ostream>
#include <vector>

// A player's past answers as a test writes them, oldest first.
class TestHistory : public AnswerHistory {
public:
    bool ForEachAnswer(const std::function<void(const PastAnswer&)>& visit) override {
        for (const PastAnswer& answer : Answers) {
            visit(answer);
        }
        return Readable;
    }

    std::vector<PastAnswer> Answers;
    bool Readable = true;
};

// Noon UTC of a day, in the given offset.
inline Moment AtNoon(std::int64_t day, std::int32_t offsetSeconds = 0) {
    constexpr std::int64_t dayMs = std::int64_t{24} * 60 * 60 * 1000;
    return {day * dayMs + dayMs / 2, offsetSeconds};
}

inline PastAnswer Missed(std::int64_t day, Exercise exercise, LanguageId language = 2) {
    return {AtNoon(day), language, exercise, PastVerdict::Wrong};
}

inline PastAnswer RightAtOnce(std::int64_t day, Exercise exercise, LanguageId language = 2) {
    return {AtNoon(day), language, exercise, PastVerdict::RightAtFirstTry};
}

// How a test failure names an exercise.
inline void PrintTo(const Exercise& exercise, std::ostream* out) {
    *out << exercise.FirstOperand << (exercise.Addition ? " + " : " - ")
         << exercise.SecondMagnitude;
}
