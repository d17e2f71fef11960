// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journal/Journal.h"
#include "journal/JournalCopy.h"

#include <QString>

// The journal's own place: journal.sqlite3 in the per-user, never-roaming application data
// folder of "Vexmoor" / "Trimbola" (~/.local/share/Vexmoor/Trimbola,
// %LOCALAPPDATA%\Vexmoor\Trimbola).
QString LocalJournalPath();
// Where earlier trainers kept it on Windows, the roaming %APPDATA%\Vexmoor\Trimbola, which
// schools redirect to a server; the local place elsewhere.
QString RoamingJournalPath();
// Where both programs find the journal: the local place, or the roaming one while a journal
// there has not yet been moved.
QString JournalFilePath();
// The trainer at start-up: a journal in the roaming place moves to the local one.
JournalMove MoveRoamingJournal();
// The journal has moved to the local place but the old file could not be renamed away (a
// program held it open): its path, which the trainer's next start renames; else empty.
QString RoamingJournalLeft();

// The folder of the local place is on a network file system (a Linux home on a server): the
// journal there keeps the rollback journal, as a write-ahead log needs one computer.
bool JournalOnNetwork();
JournalLog JournalLogHere();

// The trainer's notes about its class snapshots, beside the journal's local place.
QString SnapshotStatePath();
// Why the class folder's removal requests were not applied at the trainer's last start, for the
// diary's problem line: empty or missing when they were, or there were none.
QString RemovalsStatePath();
