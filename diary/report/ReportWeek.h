// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/facts/IsoWeek.h"

// The week a report covers: Monday to Sunday of the local calendar.
struct ReportWeek {
    LocalDay Monday;

    LocalDay Sunday() const;
    ReportWeek Before() const;
    IsoWeek Iso() const { return IsoWeekOf(Monday); }
    auto operator<=>(const ReportWeek&) const = default; // NOLINT(modernize-use-nullptr)
};

ReportWeek WeekOf(LocalDay day);
// The last week that ended before the day: the one before the day's own.
ReportWeek LastCompletedWeek(LocalDay today);
