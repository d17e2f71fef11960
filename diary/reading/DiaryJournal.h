// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/reading/PrivateCopy.h"
#include "journal/Journal.h"

#include <QtGlobal>

#include <array>
#include <future>
#include <memory>
#include <optional>
#include <string>

// The journal as the diary reads it. In place, unless that would miss answers or write beside
// it: one from elsewhere with a log beside it (immutable access reads the file alone), or one
// in a folder or a file the diary may not write, is read from a private copy of the file and
// its log, made off the calling thread and made again when the original changes. Nothing is
// ever created, changed or deleted beside the original.
class DiaryJournal {
public:
    DiaryJournal(std::string path, JournalAccess access, int busyTimeoutMs);
    ~DiaryJournal();
    DiaryJournal(const DiaryJournal&) = delete;
    DiaryJournal& operator=(const DiaryJournal&) = delete;
    DiaryJournal(DiaryJournal&&) = delete;
    DiaryJournal& operator=(DiaryJournal&&) = delete;

    // Opens the journal when it is not ready, or starts its copy; never waits for a copy.
    bool Ensure();
    // The same, waiting for a copy under way: for the command line.
    bool EnsureWaiting();
    // Closes it, so that the next Ensure opens the file under its name anew.
    void Reset();
    // Closes a journal read in place until the next Ensure, keeping what it said of itself:
    // between reads nothing holds the file, which Windows would not let another program rename.
    void Release();

    Journal* Ready();
    JournalState State() const;
    std::string Message() const; // naming the original, never the copy
    // The first copy is still being made: nothing to show yet.
    bool Copying() const { return copying_.valid() && !journal_; }
    bool LacksLog() const { return journal_ ? journal_->LacksLog() : released_.LacksLog; }
    bool ReadsAroundDamage() const {
        return journal_ ? journal_->ReadsAroundDamage() : released_.ReadsAroundDamage;
    }

private:
    using Stamp = std::array<qint64, 4>; // sizes and times of the file and its log

    bool IsReady() const;
    bool NeedsCopy() const;
    Stamp StampNow() const;
    void StartCopy();
    void TakeCopy();

    std::string path_;
    JournalAccess access_;
    int busyTimeoutMs_;
    std::future<std::unique_ptr<PrivateCopy>> copying_;
    Stamp copied_{};
    std::string copyError_;
    // The copy's folder outlives the journal read from it.
    std::unique_ptr<PrivateCopy> copy_;
    std::unique_ptr<Journal> journal_;
    // What the journal said of itself when it was released; State empty when it was not.
    struct Released {
        std::optional<JournalState> State;
        std::string Message;
        bool LacksLog = false;
        bool ReadsAroundDamage = false;
    };
    Released released_;
};
