// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/figures/DayRange.h"

// Gives a range its length and first day, today included: on day 100 a week starts at 100 - 7 + 1
// = 94, and All has neither.
std::optional<int> DaysIn(DayRange range) {
    switch (range) {
    case DayRange::Week:
        return 7;
    case DayRange::Month:
        return 30;
    case DayRange::Year:
        return 365;
    case DayRange::All:
        break;
    }
    return std::nullopt;
}

std::optional<LocalDay> FirstDayOf(DayRange range, LocalDay today) {
    const auto days = DaysIn(range);
    if (!days) {
        return std::nullopt;
    }
    return DayOfNumber(DayNumber(today) - *days + 1);
}
