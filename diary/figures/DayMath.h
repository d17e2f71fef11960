// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/Moment.h"

#include <cstdint>

inline constexpr std::int64_t DayMs = 24LL * 60 * 60 * 1000;

// Division that rounds towards minus infinity, so times before 1970 fall on the right day.
constexpr std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor) {
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && (value < 0) != (divisor < 0)) ? quotient - 1 : quotient;
}

// The moment on the wall clock of where it was recorded, in milliseconds since 1970.
constexpr std::int64_t LocalMs(const Moment& moment) {
    return moment.UtcMs + std::int64_t{moment.OffsetSeconds} * 1000;
}
