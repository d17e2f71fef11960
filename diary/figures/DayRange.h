// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/figures/DiaryData.h"

#include <optional>

// The stretch of days the diary shows, ending today.
enum class DayRange { Week, Month, Year, All };

// 7, 30, 365; nothing for all of them.
std::optional<int> DaysIn(DayRange range);

// The range's first day; nothing for all of them, which start at the first answer.
std::optional<LocalDay> FirstDayOf(DayRange range, LocalDay today);
