// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/facts/FactStates.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Journal;

// One player's facts kept from one reading of a journal to the next, so that a later reading
// takes only the answers recorded since: what a window refreshed while the trainer plays
// needs. Answers after the end of the options' day are passed over, so the map is MapFacts's as
// of that day and the day-end counts are FluentAtDayEnds's over the answers up to it.
class FactWatch {
public:
    // The options' moment is required: the map is as of the end of that day.
    FactWatch(std::string player, const FactOptions& options, int hiLevel);

    // Whether the watch works out these figures.
    bool Fits(const std::string& player, const FactOptions& options, int hiLevel) const;

    // Brings the watch up to the journal: the answers recorded since its last reading when they
    // follow on in time, else every answer anew (a clock set back, answers removed, another
    // file). False when the journal could not be read: the watch is then to be dropped.
    bool Read(Journal& journal);
    // How many answers the last reading took, and whether it took them all anew.
    std::int64_t AnswersLastRead() const { return lastRead_; }
    bool ReadAnew() const { return anew_; }

    // Takes the next answer in order of time: false, and nothing taken, for one that does not
    // come after the last one taken. Read does this; tests and other sources may too.
    bool Add(const AnswerRecord& answer);

    FactMap Map() const { return tally_.Map(); }
    // Facts in state знает at the end of the local day: of all, and of those asked at the limit.
    struct Fluent {
        int All = 0;
        int AtLimit = 0;
    };
    Fluent FluentAtEnd(LocalDay day) const;
    // The local day of the first answer taken, whatever its day.
    std::optional<LocalDay> FirstDay() const { return firstDay_; }

private:
    // The counts at the end of each local day that the answers passed: before the first answer
    // of a later day than any before it.
    struct DayEnd {
        std::int64_t LaterDay = 0;
        Fluent Counts;
    };

    Fluent FluentNow() const;
    // Whether the answer comes after the last one taken in order of time.
    bool FollowsOn(const AnswerRecord& answer) const;
    bool ReadSince(Journal& journal);
    // In the file's order, or in the journal's order of time when that is not it.
    bool ReadAll(Journal& journal, bool inTimeOrder);
    void Restart();

    std::string player_;
    FactOptions options_;
    int hiLevel_;
    std::int64_t through_;
    std::vector<int> atLimit_;
    FactTally tally_;
    std::vector<DayEnd> dayEnds_;
    std::optional<LocalDay> firstDay_;
    bool any_ = false; // of any day
    std::int64_t lastUtcMs_ = 0;
    std::int64_t lastId_ = 0;
    // What tells whether the file is the one read last and kept all it held.
    bool read_ = false;
    std::optional<std::string> identity_;
    std::optional<std::int64_t> firstId_;
    std::int64_t lastRead_ = 0;
    bool anew_ = false;
};
