// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/Moment.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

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

// Of an even count, the mean of the two middle values, rounded down. Reorders the values.
inline std::optional<std::int64_t> Median(std::vector<std::int64_t>& values) {
    if (values.empty()) {
        return std::nullopt;
    }
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2 != 0) {
        return *middle;
    }
    const std::int64_t below = *std::max_element(values.begin(), middle);
    return below + (*middle - below) / 2;
}
