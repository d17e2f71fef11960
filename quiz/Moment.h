// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// A point in time as recorded: UTC, and the local offset from UTC at that moment.
struct Moment {
    std::int64_t UtcMs = 0;         // milliseconds since 1970-01-01T00:00:00Z
    std::int32_t OffsetSeconds = 0; // east of UTC: +03:00 is 10800
};

// The widest offset a recorded moment may carry, either way: offsets in use reach from -12:00
// to +14:00, SQLite and ISO 8601 allow ±18:00.
inline constexpr std::int32_t WidestOffsetSeconds = 18 * 60 * 60;

// Days since 1970-01-01 of the local calendar day the moment fell on, in its own offset.
constexpr std::int64_t LocalDayNumber(const Moment& time) {
    constexpr std::int64_t dayMs = std::int64_t{24} * 60 * 60 * 1000;
    const std::int64_t localMs = time.UtcMs + std::int64_t{time.OffsetSeconds} * 1000;
    const std::int64_t quotient = localMs / dayMs;
    return (localMs % dayMs < 0) ? quotient - 1 : quotient; // towards the earlier day
}
