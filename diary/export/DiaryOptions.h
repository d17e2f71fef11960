// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/facts/IsoWeek.h"
#include "platform/PaperSize.h"

#include <QString>

#include <optional>

// What the diary was started for, from its command line.
struct DiaryOptions {
    std::optional<QString> ExportFile; // write the CSV file there and open no window
    std::optional<QString> FactsFile;  // write the facts' CSV file there and open no window
    std::optional<QString> Player;     // only this player's answers
    std::optional<QString> Journal;    // a journal copied from elsewhere, opened immutable
    std::optional<QString> Class;      // a class folder: the snapshots of many computers
    std::optional<QString> Forget;     // remove this player from the journals and open no window
    std::optional<QString> ReportFile; // write the weekly pages there as PDF and open no window
    std::optional<IsoWeek> Week;       // the week a page is for
    std::optional<PageSize> Page;      // the paper, over the system's setting
};
