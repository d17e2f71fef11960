// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <tuple>

// One exercise as the child saw it: 7 - 3 is {7, 3, false}.
struct Exercise {
    int FirstOperand = 0;    // 0..19
    int SecondMagnitude = 0; // 0..19
    bool Addition = false;

    constexpr int Result() const {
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
