// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/figures/DiaryData.h"

#include <optional>
#include <string>
#include <string_view>

// A week as ISO 8601 numbers it: Monday to Sunday, week 1 holding the year's first Thursday.
struct IsoWeek {
    int Year = 1970;
    int Week = 1;                                     // 1..53
    auto operator<=>(const IsoWeek&) const = default; // NOLINT(modernize-use-nullptr)
};

LocalDay MondayOf(LocalDay day);
IsoWeek IsoWeekOf(LocalDay day);
// None when the year has no such week (week 53 of most years, week 0).
std::optional<LocalDay> MondayOfWeek(IsoWeek week);
// "2027-W01"; none for any other form and for a week that does not exist.
std::optional<IsoWeek> ParseIsoWeek(std::string_view text);
std::string IsoWeekText(IsoWeek week);
