// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Whole copies of a journal, made by SQLite so that what its log holds goes with them. Each
// leaves nothing at the target when it fails and tells why in error.

// A compact copy in rollback mode (no -wal beside it), made by VACUUM INTO: what a reader on
// another computer can open in place. The target must be missing or empty; one that is
// neither is left as it is.
bool WriteSnapshot(const std::string& journalPath, const std::string& target, int busyTimeoutMs,
                   std::string& error);

// A page-by-page copy through SQLite's backup, synced before it returns: how a journal moves to
// another folder unchanged. The target is replaced.
bool BackUpJournal(const std::string& journalPath, const std::string& target, int busyTimeoutMs,
                   std::string& error);

// Moves the journal at from to the free place to, whole or not at all: copied to a temporary
// name beside to, renamed in, then the old file renamed beside itself ("journal.moved-<time>
// .sqlite3"), never deleted. A move cut short is finished by the next call: while to is
// missing the copy starts again; once it is there only the rename of the old file is left.
struct JournalMove {
    bool Moved = false;  // this call renamed the old file
    bool Failed = false; // the old place holds the journal still
    std::string KeptAs;  // the old file's new name
    std::string Message; // why it failed
};
JournalMove MoveJournal(const std::string& from, const std::string& to, int busyTimeoutMs);
