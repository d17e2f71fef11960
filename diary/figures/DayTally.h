// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/figures/DiaryData.h"
#include "diary/figures/Outcomes.h"

#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// Counts answers into their local days one at a time, so a long range needs no list of its
// answers. Without a first day the range starts at the earliest answer's day.
class DayTally {
public:
    DayTally(std::optional<LocalDay> first, LocalDay last);

    // Takes every answer in order of time; returns whether its day lies in the range.
    bool Add(const AnswerRecord& answer);
    // Every day of the range, with the time played from the runs.
    std::vector<DayRow> Rows(const std::vector<RunRecord>& runs);

private:
    bool Holds(std::int64_t day) const;

    struct Day {
        DayRow Row;
        std::vector<std::int64_t> Thinking; // of the first judged Enters
    };

    std::optional<std::int64_t> first_;
    std::int64_t last_;
    std::map<std::int64_t, Day> days_;
    FirstEnterClock clock_;
    Askings askings_;
    Day* recent_ = nullptr; // answers come in order of time: mostly the same day again
    std::int64_t recentNumber_ = 0;
};

// Collects the exercises that went wrong, one answer at a time.
class MissedTally {
public:
    void Add(const AnswerRecord& answer);
    std::vector<MissedExercise> Ranked() const;

private:
    using Key = std::pair<LanguageId, Exercise>;
    std::map<Key, MissedExercise> exercises_;
    Askings askings_;
};
