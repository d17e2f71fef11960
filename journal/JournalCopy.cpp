// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/JournalCopy.h"

#include "journal/Connection.h"
#include "journal/SetAside.h"
#include "journal/Utf8Path.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Looks at the path itself, not through a link: a link whose target is gone still counts as there.
// A path that cannot be examined counts as absent.
bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found && !error;
}

// The companions go too, as SQLite could take a leftover -journal or -wal for that of a new file
// with the same name. Files that are missing or cannot be removed are passed over.
void RemoveWithCompanions(const std::string& path) {
    std::error_code ignored;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        fs::remove(PathFromUtf8(path + suffix), ignored);
    }
}

bool SourceIsJournal(const std::string& path, std::string& error) {
    std::error_code failure;
    if (!fs::is_regular_file(PathFromUtf8(path), failure)) {
        error = path + " is no file";
        return false;
    }
    return true;
}

} // namespace

bool WriteSnapshot(const std::string& journalPath, const std::string& target, int busyTimeoutMs,
                   std::string& error) {
    if (!SourceIsJournal(journalPath, error)) {
        return false;
    }
    std::error_code failure;
    // Measured before the VACUUM, which may leave a partial file behind. A missing target gives a
    // failure here and so counts as ours, as does one of 0 bytes.
    const auto before = fs::file_size(PathFromUtf8(target), failure);
    const bool ours = failure || before == 0; // a file of another's is never removed
    const Connection source(journalPath, SQLITE_OPEN_READONLY, busyTimeoutMs);
    sqlite3_stmt* vacuum = nullptr;
    int rc = sqlite3_prepare_v2(source.Db(), "VACUUM INTO ?1", -1, &vacuum, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(vacuum, 1, target.c_str(), -1, SQLITE_TRANSIENT);
        rc = sqlite3_step(vacuum);
    }
    // Finalising a failed statement keeps its error on the connection, where source.Error reads it
    // next; a null statement is ignored.
    sqlite3_finalize(vacuum);
    if (rc != SQLITE_DONE) {
        error = source.Error("cannot write a snapshot of " + journalPath + " to " + target);
        if (ours) {
            RemoveWithCompanions(target);
        }
        return false;
    }
    return true;
}

bool BackUpJournal(const std::string& journalPath, const std::string& target, int busyTimeoutMs,
                   std::string& error) {
    // Comes before the removal below, so that a missing source does not cost the copy already at
    // the target.
    if (!SourceIsJournal(journalPath, error)) {
        return false;
    }
    RemoveWithCompanions(target);
    // Outlives the block below, whose end closes both connections: Windows would not remove a file
    // still open.
    bool copied = false;
    {
        const Connection source(journalPath, SQLITE_OPEN_READWRITE, busyTimeoutMs);
        const Connection copy(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, busyTimeoutMs);
        sqlite3_backup* backup = sqlite3_backup_init(copy.Db(), "main", source.Db(), "main");
        if (backup == nullptr) {
            // SQLite leaves the error of a failed init on the destination's connection, not the
            // source's.
            error = copy.Error("cannot copy " + journalPath + " to " + target);
        } else {
            // A writer that holds the old file longer than the timeout makes the step busy.
            const auto deadline =
                std::chrono::steady_clock::now() + std::chrono::milliseconds(busyTimeoutMs);
            int rc = SQLITE_OK;
            do {
                // -1 copies all remaining pages in one step. The loop tries at least once, even
                // with a timeout of 0, and any result but busy or locked ends it.
                rc = sqlite3_backup_step(backup, -1);
                if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
                    sqlite3_sleep(10);
                }
            } while ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) &&
                     std::chrono::steady_clock::now() < deadline);
            sqlite3_backup_finish(backup);
            copied = rc == SQLITE_DONE;
            if (!copied) {
                error = "cannot copy " + journalPath + " to " + target + ": " + sqlite3_errstr(rc);
            }
        }
    }
    if (!copied) {
        RemoveWithCompanions(target);
    }
    return copied;
}

// Copies, renames the copy into place, then renames the old file. Failed is set only while the new
// place still lacks the journal. A file already at `to` is kept and nothing is merged into it.
JournalMove MoveJournal(const std::string& from, const std::string& to, int busyTimeoutMs) {
    JournalMove move;
    if (!Exists(PathFromUtf8(from))) {
        return move;
    }
    if (!Exists(PathFromUtf8(to))) {
        // `to` appears only once the copy is complete. A run killed midway leaves just the .moving
        // file, which the next BackUpJournal removes first.
        const std::string temporary = to + ".moving";
        if (!BackUpJournal(from, temporary, busyTimeoutMs, move.Message)) {
            move.Failed = true;
            return move;
        }
        std::error_code failure;
        fs::rename(PathFromUtf8(temporary), PathFromUtf8(to), failure);
        if (failure) {
            RemoveWithCompanions(temporary);
            move.Failed = true;
            move.Message = "cannot rename " + temporary + ": " + failure.message();
            return move;
        }
    }
    // The journal is whole in its new place: the old file only has to leave the old one.
    std::string error;
    // If this rename fails, a later call finds `to` in place, skips the copy and tries only this
    // step again.
    if (auto kept = RenameBeside(from, "moved", std::chrono::system_clock::now(), error)) {
        move.Moved = true;
        move.KeptAs = *kept;
    } else {
        move.Message = error; // read no more: the new place holds the journal
    }
    return move;
}
