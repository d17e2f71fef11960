// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstdint>
#include <string>

// What became of the trainer's last snapshot into the class folder, kept in a small file beside
// the journal for the next start and for the diary's problem line.
struct SnapshotState {
    enum class Kind {
        None,      // no snapshot yet, or the class folder is off
        Pending,   // started and not finished: the program ended or was killed meanwhile
        Abandoned, // still copying at the deadline when the program ended
        Failed,    // the folder refused it; the previous snapshot is as it was
        Landed,
    };
    // Why one failed, where that matters to the parent.
    enum class Why {
        Other,
        FolderMissing, // the class folder is not there: nothing is made in its place
        NotOurs,       // another account's file or a link at the snapshot's name: left alone
    };
    Kind State = Kind::None;
    qint64 UtcMs = 0; // when it was told
    QString Folder;   // the class folder it was written to
    QString Message;  // why it failed, in English
    Why Reason = Why::Other;
    bool HadPrevious = false; // the folder held this computer's snapshot before
    // The temporary file's name in the class folder while a copy is made, so that one cut
    // short is removed by name: the folder need not be listed.
    std::string Temporary;
};

// What the writer tells beside the kind, as UTF-8 texts.
struct SnapshotNote {
    std::string Message;
    SnapshotState::Why Reason = SnapshotState::Why::Other;
    bool HadPrevious = false;
    std::string Temporary;
};

SnapshotState ReadSnapshotState(const QString& path);
// The file's bytes, made of UTF-8 texts without Qt, so that any thread can write them.
std::string SnapshotStateBytes(SnapshotState::Kind kind, std::int64_t utcMs,
                               const std::string& folder, const SnapshotNote& note);
// Put in place whole; false when the file could not be written.
bool WriteSnapshotState(const QString& path, const SnapshotState& state);

// Not landed: the next start writes it again.
bool SnapshotOwed(const SnapshotState& state);
