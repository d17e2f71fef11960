// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/Exercise.h"

#include <string>

// The exercises the trainer can ask, the same in every language: the first operand 0..19, then
// plus or minus 0..19, never below 0. Each has a place in a dense table: the additions first,
// by first operand, then second; then the subtractions the same way. That is also the order in
// which the diary lists them.
inline constexpr int AdditionFacts = 20 * 20;
inline constexpr int SubtractionFacts = 20 * 21 / 2;
inline constexpr int FactCount = AdditionFacts + SubtractionFacts;

constexpr bool IsFact(const Exercise& exercise) {
    return CanBeAsked(exercise.FirstOperand, exercise.SecondMagnitude, exercise.Addition);
}

// Only for an exercise that IsFact.
constexpr int FactIndex(const Exercise& fact) {
    if (fact.Addition) {
        return fact.FirstOperand * 20 + fact.SecondMagnitude;
    }
    return AdditionFacts + fact.FirstOperand * (fact.FirstOperand + 1) / 2 + fact.SecondMagnitude;
}

// Only for an index in [0, FactCount).
constexpr Exercise FactAt(int index) {
    if (index < AdditionFacts) {
        return {index / 20, index % 20, true};
    }
    int first = 0;
    int rest = index - AdditionFacts;
    while (rest > first) {
        rest -= first + 1;
        ++first;
    }
    return {first, rest, false};
}

// Whether the trainer draws the fact at the upper limit: a result from 0 to the limit.
constexpr bool AskedAtLimit(const Exercise& fact, int hiLevel) {
    return fact.Result() >= 0 && fact.Result() <= hiLevel;
}

// How many facts the trainer asks at the upper limit: 439 at 20.
int FactsAtLimit(int hiLevel);

// As the answers' CSV writes the exercise, with its result: "7 + 5 = 12", "12 - 5 = 7".
std::string FactText(const Exercise& fact);
