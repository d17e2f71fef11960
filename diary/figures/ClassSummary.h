// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/figures/ClassData.h"
#include "diary/figures/DiaryData.h"

#include <cstdint>
#include <optional>
#include <vector>

// One child's line in the class: the chosen days, and the same number of days before them.
struct ChildRow {
    std::uint32_t Player = 0;
    std::optional<Moment> LastPlayed; // of all the answers, not only the chosen days'
    int DaysPlayed = 0;               // days with a finished exercise
    int Answers = 0;
    int RightFirstTry = 0;
    int PreviousAnswers = 0; // the days before, when the range has a length
    int PreviousRightFirstTry = 0;
    std::int64_t PlayedMs = 0;
    std::vector<MissedExercise> MostMissed; // at most three, most often wrong first
};

// Every child of the class over [first, last]; without a first day, from each child's first
// answer (and nothing to compare with).
std::vector<ChildRow> SummariseClass(const ClassData& data, std::optional<LocalDay> first,
                                     LocalDay last);

// What the diary shows of one child, as it shows a player of one journal.
DiarySummary SummariseChild(const ClassData& data, std::uint32_t player,
                            std::optional<LocalDay> first, LocalDay last);
