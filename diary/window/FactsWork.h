// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/facts/FactStates.h"
#include "diary/facts/FactWatch.h"
#include "diary/figures/DayRange.h"
#include "diary/figures/DiaryData.h"
#include "diary/window/KnownChart.h"
#include "journal/Journal.h"

#include <optional>
#include <stop_token>
#include <string>
#include <vector>

// What the map of one player is worked out from.
struct FactsAsk {
    std::string Path;
    JournalAccess Access = JournalAccess::Read;
    std::string Player;
    std::optional<LanguageId> Language; // every language when empty
    int QuickSeconds = DefaultQuickSeconds;
    int HiLevel = 20;
    DayRange Range = DayRange::Month;
    LocalDay Today;
};

// The map as of the end of today, the known count at the limit a week before, and the known
// facts, all of them, at the end of each week of the period.
struct FactsShown {
    bool Read = false; // else the journal could not be read
    FactMap Map;
    int KnownWeekAgo = 0;
    std::vector<KnownWeek> Weeks;
    // What was read, kept for the next reading to take only the answers recorded since.
    std::optional<FactWatch> Watch;
};

// Reads the player's answers through a connection of its own: meant for a thread of its own.
// A watch of the last reading that fits the ask is brought up to the journal, else one is
// made anew.
FactsShown WorkOutFacts(const FactsAsk& ask, std::optional<FactWatch> watch,
                        const std::stop_token& stop);

// The Sunday of each week that reaches into [first, today], the last one today.
std::vector<LocalDay> WeekEnds(LocalDay first, LocalDay today);
