// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/window/PeriodChoice.h"

#include "diary/export/DiaryText.h"

#include <QComboBox>
#include <QDate>

#include <algorithm>

// Maps the box's index to a period; Attach must come first, with the box already filled, because
// Range reads the box unchecked.
void PeriodChoice::Attach(QComboBox* box) {
    box_ = box;
    box_->setCurrentIndex(int(DayRange::Month));
}

DayRange PeriodChoice::Range() const {
    // No selection, index -1, counts as the first period.
    return DayRange(std::clamp(box_->currentIndex(), 0, int(DayRange::All)));
}

LocalDay PeriodChoice::Today() const {
    return today_.value_or(FromDate(QDate::currentDate()));
}
