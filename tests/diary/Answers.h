// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/figures/DiaryData.h"
#include "tests/support/Answers.h"

#include <cstdint>

// A moment given as the wall clock showed it where it was recorded.
inline Moment At(LocalDay day, int hour, int minute, int second = 0, int offsetMinutes = 180) {
    const std::int64_t localSeconds =
        DayNumber(day) * 86400 + std::int64_t{hour} * 3600 + std::int64_t{minute} * 60 + second;
    return {(localSeconds - std::int64_t{offsetMinutes} * 60) * 1000, offsetMinutes * 60};
}
