// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journal/Journal.h"
#include "platform/SnapshotState.h"

#include <QString>
#include <QStringList>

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
    QStringList SetAside;
    bool OnNetwork = false; // the journal's folder is on a network file system
    QString ClassFolder;    // as set; empty: off
    SnapshotState Snapshot;
};
QStringList JournalProblemLines(const JournalFacts& facts);
