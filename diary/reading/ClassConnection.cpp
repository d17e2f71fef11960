// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/reading/ClassConnection.h"

#include "journal/FileUri.h"
#include "journal/Utf8Path.h"

#include <sqlite3.h>

namespace {

// The progress handler's period in virtual machine steps: some microseconds each.
constexpr int ProgressSteps = 1000;

// Runs straight after the open, before Db() can hand the connection to a reader, so no statement
// runs without these settings.
void Harden(sqlite3* db) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, LongestValueBytes);
    sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
}

} // namespace

ClassConnection::ClassConnection(const std::filesystem::path& file, bool immutable,
                                 std::chrono::milliseconds budget, std::stop_token stop)
    : deadline_(std::chrono::steady_clock::now() + budget), stop_(std::move(stop)) {
    const std::string path = Utf8FromPath(file);
    // One thread uses the connection; only the interrupt comes from another, which SQLite
    // allows without the connection's lock.
    const int flags =
        SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | (immutable ? SQLITE_OPEN_URI : 0);
    // The temporary string of the URI lives until the whole call ends, so its c_str() is valid
    // throughout.
    if (sqlite3_open_v2(immutable ? ImmutableFileUri(path).c_str() : path.c_str(), &db_, flags,
                        nullptr) != SQLITE_OK) {
        // SQLite usually gives a handle even when the open fails, and it has to be closed; the
        // null then tells callers of Db().
        sqlite3_close(db_);
        db_ = nullptr;
        return;
    }
    sqlite3_extended_result_codes(db_, 1);
    Harden(db_);
    sqlite3_progress_handler(db_, ProgressSteps, &ClassConnection::Progress, this);
    // If the stop was requested earlier, this callback runs at once, and an interrupt with no
    // statement running does nothing. Progress therefore checks the stop itself.
    onStop_.emplace(stop_, [db = db_] { sqlite3_interrupt(db); });
}

ClassConnection::~ClassConnection() {
    // Waits for a callback running on another thread, so the close cannot overtake its interrupt.
    onStop_.reset();
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
    }
}

// A result other than 0 makes SQLite abort the running statement.
int ClassConnection::Progress(void* self) {
    auto& connection = *static_cast<ClassConnection*>(self);
    if (connection.stop_.stop_requested()) {
        return 1;
    }
    if (std::chrono::steady_clock::now() >= connection.deadline_) {
        connection.outOfTime_ = true;
        return 1;
    }
    return 0;
}
