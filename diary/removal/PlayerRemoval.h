// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// The journals of this account: the journal itself and those its trainer set aside
// ("journal.set-aside-…") or moved away ("journal.moved-…") beside its local and roaming places.
QStringList AccountJournals();
// The same with the journal a window reads, and those set aside or moved away beside it.
QStringList AccountJournalsWith(const QString& journal);

struct ForgetOutcome {
    std::int64_t Answers = 0;
    std::int64_t Runs = 0;
    QStringList Changed;      // the files something left
    QStringList Problems;     // one line for each file or value that could not be changed
    bool PlayerValue = false; // the "Player" value named the player and was cleared
    bool Snapshot = false;    // this computer's snapshot was written anew
};

// Removes the player from each journal given, as RemoveFromJournal does: on any thread, as it
// makes no Qt object.
ForgetOutcome RemovePlayerFrom(const QString& player, const QStringList& journals);
// Then, on the application's thread: the "Player" value cleared if it names the player (true
// then), and this computer's snapshot written anew when a class folder is set, waited for
// until its deadline or left to land on its own thread (true: it landed in time).
bool ClearPlayerValue(const QString& player);
bool WriteSnapshotAgain(bool wait);

// All of it. With ownJournals (the
// account's journals, not a file named on the command line) the "Player" value is cleared if it
// names the player, and this computer's snapshot in the class folder is written anew, waiting at
// most for the snapshot's deadline.
ForgetOutcome ForgetPlayer(const QString& player, const QStringList& journals, bool ownJournals);

// A request that every trainer of the class applies at its next start: a file in the class
// folder's "removals" (made when missing), covering the player's answers up to now. Empty:
// written; else why not.
QString WriteRemovalRequest(const QString& classFolder, const QString& player);

// The command line's removal: from the file named, in the class folder named, else from the
// account's journals. Returns the exit code; the lines go to the standard output, problems to
// the standard error stream.
int RunForget(const QString& player, const std::optional<QString>& journal,
              const std::optional<QString>& classFolder);

// What the outcome comes to, in a few lines for the parent.
QStringList ForgetLines(const QString& player, const ForgetOutcome& outcome);
