// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journal/Journal.h"
#include "platform/SnapshotState.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// The journals the trainer set aside beside this one as damaged ("journal.set-aside-<time>
// .sqlite3"), oldest first; their -wal and -shm files are not counted.
QStringList SetAsideJournals(const QString& journalPath);

// What the parent is told about the journal, one line each; nothing when all is well.
struct JournalFacts {
    QString Path;
    JournalState State = JournalState::Ready;
    QString Message;      // the journal's own, in English
    bool Foreign = false; // a copy from another computer
    bool SwitchedOff = false;
    bool Copying = false;          // read through a copy that is still being made
    bool LacksLog = false;         // a copy without its -wal that shows nothing
    bool ReadAroundDamage = false; // damaged, and shown as far as it could be read
    QStringList SetAside;          // not yet dismissed
    std::int64_t SkippedRows = 0;  // rows no trainer writes, left out of what is shown
    bool OnNetwork = false;        // the journal's folder is on a network file system
    QString ClassFolder;           // as set; empty: off
    QString RoamingLeft;           // the old journal the trainer's move could not rename away
    SnapshotState Snapshot;
    std::uint32_t KeepDays = 0; // as stored
    // Why the class folder's removal requests were not applied at the trainer's last start, in
    // English, one reason a line; empty: they were, or there were none.
    QString RemovalsRefused;
};
QStringList JournalProblemLines(const JournalFacts& facts);

// The line about a journal the trainer set aside, with the day it did so.
QString SetAsideLine(const QString& setAsidePath);

// A path that a wrapping label breaks after its separators rather than after "C:".
QString BreakablePath(const QString& path);
