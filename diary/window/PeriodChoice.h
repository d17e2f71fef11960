// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/figures/DayRange.h"
#include "diary/figures/DiaryData.h"

#include <optional>

class QComboBox;

// The period a window shows, chosen in its box (a month when the window opens) and ending today:
// the computer's day unless one was fixed, as the tests do.
class PeriodChoice {
public:
    // The box's items are the periods in their order.
    void Attach(QComboBox* box);

    DayRange Range() const;
    LocalDay Today() const;
    std::optional<LocalDay> FirstDay() const { return FirstDayOf(Range(), Today()); }

    void SetToday(LocalDay today) { today_ = today; }
    const std::optional<LocalDay>& FixedToday() const { return today_; }

private:
    QComboBox* box_ = nullptr;
    std::optional<LocalDay> today_;
};
