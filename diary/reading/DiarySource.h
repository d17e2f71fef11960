// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/figures/DayRange.h"
#include "diary/figures/DiaryData.h"
#include "diary/reading/DiaryJournal.h"
#include "journal/Journal.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What the diary shows of one player over a range of days.
struct DiaryView {
    std::vector<DayRow> Days; // oldest first, the empty days too
    std::vector<MissedExercise> Missed;
    int Answers = 0; // exercises with a verdict
    int RightFirstTry = 0;
    std::int64_t Skipped = 0; // rows of the journal no trainer writes, left out
};

// The journal the diary reads: opened again whenever it was not ready, so that a journal the
// trainer creates or frees later is picked up. Never creates, migrates or writes one.
class DiarySource {
public:
    DiarySource(std::string path, JournalAccess access);

    const std::string& Path() const { return path_; }
    JournalAccess Access() const { return access_; }

    // Opens the journal when it is not ready; true when it is. The reads below use the journal
    // as it stands, so one refresh waits for a locked journal once, not once per read. A
    // journal read through a copy is not ready until the copy is made.
    bool Ensure() { return journal_.Ensure(); }
    // Closes it, so that the next Ensure opens the file under its name anew.
    void Reset() { journal_.Reset(); }
    // Closes it until the next Ensure, keeping what it said of itself (see DiaryJournal).
    void Release() { journal_.Release(); }
    // The open journal when it is ready, else nothing.
    Journal* Ready() { return journal_.Ready(); }
    JournalState State() const { return journal_.State(); }
    std::string Message() const { return journal_.Message(); }
    bool Copying() const { return journal_.Copying(); }
    bool LacksLog() const { return journal_.LacksLog(); }
    bool ReadsAroundDamage() const { return journal_.ReadsAroundDamage(); }

    std::vector<std::string> Players();
    DiaryView Load(const std::string& player, DayRange range, LocalDay today);
    // 0 while there is nothing to read.
    std::int64_t LastAnswerId();

private:
    std::string path_;
    JournalAccess access_;
    DiaryJournal journal_;
};
