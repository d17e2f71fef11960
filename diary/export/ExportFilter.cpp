// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/export/ExportFilter.h"

// Turns local days into UTC bounds, ending where the day after last begins, so a day of 23 or 25
// hours is covered whole.
AnswerFilter ExportFilter(std::optional<QString> player, std::optional<QDate> first, QDate last) {
    AnswerFilter filter;
    if (player) {
        filter.Player = player->toStdString();
    }
    if (first) {
        filter.FromUtcMs = first->startOfDay().toMSecsSinceEpoch();
    }
    filter.ToUtcMs = last.addDays(1).startOfDay().toMSecsSinceEpoch();
    return filter;
}
