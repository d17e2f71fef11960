// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <chrono>
#include <memory>

// Copies of the journal in the class folder, written off the window's thread: VACUUM INTO a
// temporary file on this computer's disk, a copy into the folder under a temporary name of its
// own, and a rename to the computer's snapshot name, so a reader only ever sees whole
// snapshots. What became of each is kept in the state file and never shown to the child.
class ClassSnapshotWriter {
public:
    struct Places {
        QString Journal;
        QString Folder;    // the class folder
        QString Name;      // the snapshot's file name there
        QString LocalTemp; // a folder on this computer's disk
        QString State;     // the state file
    };
    static constexpr std::chrono::seconds EndDeadline{5};
    // This computer's and account's snapshot of the journal into the folder.
    static Places PlacesHere(const QString& journal, const QString& folder);

    explicit ClassSnapshotWriter(Places places);
    ~ClassSnapshotWriter();
    ClassSnapshotWriter(const ClassSnapshotWriter&) = delete;
    ClassSnapshotWriter& operator=(const ClassSnapshotWriter&) = delete;
    ClassSnapshotWriter(ClassSnapshotWriter&&) = delete;
    ClassSnapshotWriter& operator=(ClassSnapshotWriter&&) = delete;

    // At start-up: removes the temporary files an earlier, cut-short snapshot left and, when
    // the last one did not land, writes it again, in the background.
    void FinishLeftOver();
    // At the end of a run: writes one, waiting at most until the deadline. One still copying
    // then is recorded as abandoned and left to the next start.
    void WriteBefore(std::chrono::steady_clock::time_point deadline);
    // Writes one on its own thread, waiting for nothing: the state file tells when it landed.
    void WriteInBackground();

    struct Shared;

private:
    Places places_;
    std::shared_ptr<Shared> shared_;
};
