// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/report/ReportWeek.h"

// Finds a day's week, its Sunday and the week before through day numbers, so month and year ends
// need no special case.
LocalDay ReportWeek::Sunday() const {
    return DayOfNumber(DayNumber(Monday) + 6);
}

ReportWeek ReportWeek::Before() const {
    return {DayOfNumber(DayNumber(Monday) - 7)};
}

ReportWeek WeekOf(LocalDay day) {
    return {MondayOf(day)};
}

ReportWeek LastCompletedWeek(LocalDay today) {
    return WeekOf(today).Before();
}
