// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/figures/ClassData.h"
#include "diary/report/WeekPage.h"

#include <optional>
#include <string>

class Journal;

// The quick limit the diary keeps in its settings, the default where none is kept.
int SavedQuickSeconds();

// The report over a journal: the player's page, or a page for every player with answers up to
// the week's end, by name. Nothing when the journal could not be read.
std::optional<WeekReport> JournalWeekReport(Journal& journal,
                                            const std::optional<std::string>& player,
                                            const ReportWeek& week, int quickSeconds);

// The report over a class folder: the class's page, then the children's (or the one child's,
// without the class's page).
WeekReport ClassWeekReport(const ClassData& data, const std::string& className,
                           const std::optional<std::string>& player, const ReportWeek& week,
                           int quickSeconds);
