// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a journal: the file's kind and version decide whether it is used, migrated, set
// aside or left alone.
#include "journal/Journal.h"

#include "journal/FileUri.h"
#include "journal/JournalFile.h"
#include "journal/Schema.h"
#include "journal/SetAside.h"
#include "journal/Statement.h"
#include "journal/Utf8Path.h"

#include <sqlite3.h>

#include <chrono>
#include <exception>
#include <system_error>

using journal_schema::FileKind;

namespace {

bool FileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(PathFromUtf8(path), error);
}

// What the file is, found before a connection that could write opens it: such a connection
// removes or rewrites the -wal beside a file it takes for a database, and that belongs to a
// damaged or foreign file that is set aside. Reads the header, then the schema through a
// read-only connection, which sees what the log holds (without it, a file whose log was not
// yet copied back can look damaged) but never removes it.
enum class Verdict { Open, Damaged, Newer };

struct Examination {
    Verdict Kind = Verdict::Open;
    int Version = 0;
    std::string Reason;
};

Examination Examine(const std::string& path, bool immutable, int busyTimeoutMs) {
    std::error_code error;
    const auto file = PathFromUtf8(path);
    if (!std::filesystem::is_regular_file(file, error) ||
        std::filesystem::file_size(file, error) == 0) {
        return {}; // missing, empty, or no file: the open tells
    }
    if (!HasSqliteHeader(file)) {
        return {Verdict::Damaged, 0, path + " is not a database"};
    }
    sqlite3* db = nullptr;
    const std::string name = immutable ? ImmutableFileUri(path) : path;
    const int opened = sqlite3_open_v2(
        name.c_str(), &db, SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0), nullptr);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    const journal_schema::Inspection inspection =
        opened == SQLITE_OK ? journal_schema::Inspect(db) : journal_schema::Inspection{opened};
    const std::string reason = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(opened);
    sqlite3_close_v2(db);
    const int primary = inspection.Result & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) {
        return {Verdict::Damaged, 0, path + " is damaged: " + reason};
    }
    if (inspection.Result != SQLITE_OK) {
        return {}; // let the real open tell what is wrong
    }
    if (inspection.Kind == FileKind::Foreign) {
        return {Verdict::Damaged, 0, path + " is another program's database"};
    }
    if (inspection.Version > journal_schema::KnownVersion()) {
        return {Verdict::Newer, inspection.Version,
                path + " was written by a newer program (schema " +
                    std::to_string(inspection.Version) + "); it is left as it is"};
    }
    return {};
}

// Two trainers that start on a new file at once both switch it to the log; SQLite answers one
// of them "busy" at once instead of waiting, as waiting could deadlock. That one tries again
// within its timeout, and then finds the log in place.
int SwitchToLog(sqlite3* db, int busyTimeoutMs, JournalLog log) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(busyTimeoutMs);
    const char* const sql = log == JournalLog::WriteAhead
                                ? "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL"
                                : "PRAGMA journal_mode = DELETE; PRAGMA synchronous = FULL";
    for (;;) {
        const int rc = ExecuteSql(db, sql);
        if ((rc & 0xff) != SQLITE_BUSY || std::chrono::steady_clock::now() >= deadline) {
            return rc;
        }
        sqlite3_sleep(5);
    }
}

} // namespace

std::unique_ptr<Journal> Journal::Open(const std::string& path, JournalAccess access,
                                       int busyTimeoutMs, JournalLog log) {
    auto journal = std::make_unique<Journal>(Passkey{});
    journal->log_ = log;
    journal->path_ = path;
    journal->access_ = access;
    journal->busyTimeoutMs_ = busyTimeoutMs;
    journal->OpenFile();
    return journal;
}

Journal::~Journal() {
    Close();
}

int Journal::KnownSchemaVersion() {
    return journal_schema::KnownVersion();
}

void Journal::Close() {
    if (db_ == nullptr) {
        return;
    }
    if (damaged_) {
        // The file is set aside as it is, with its log beside it.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    } else if (recording_) {
        // FULL waits, within the busy timeout, for a reader in the middle of a read.
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    }
    // Every statement is finalised by now; a connection closed with one left would live on.
    if (sqlite3_close(db_) != SQLITE_OK) {
        sqlite3_close_v2(db_);
    }
    db_ = nullptr;
    recording_ = false;
    cachedPlayer_.clear(); // a new journal numbers its players anew
    dataVersion_ = -1;
}

void Journal::OpenFile() {
    const Operation operation(*this);
    if (access_ == JournalAccess::Record) {
        OpenForRecord();
    } else {
        OpenForReading();
    }
}

Journal::Operation::~Operation() {
    try {
        journal_.SetAsideIfDamaged();
    } catch (const std::exception&) {
        journal_.Close(); // no memory left, say: nothing more is recorded in this run
    }
}

void Journal::SetAsideIfDamaged() {
    if (!damaged_) {
        return;
    }
    Close();
    damaged_ = false;
    state_ = JournalState::Damaged;
    std::string error;
    const auto aside = SetAsideFiles(path_, std::chrono::system_clock::now(), error);
    if (!aside) {
        // Another program holds the file: it stays, nothing more is recorded in this run, and
        // the next start tries again.
        message_ += "; " + error;
        return;
    }
    setAside_ = *aside;
    const std::string told = message_ + "; set aside as " + setAside_;
    OpenForRecord();
    if (damaged_) { // a new file cannot be damaged; should it be, it is left alone
        Close();
        damaged_ = false;
    }
    if (db_ != nullptr) {
        state_ = JournalState::Damaged; // what became of the statement that met the damage
        message_ = told + "; a new journal is started";
    } else {
        message_ = told + "; " + message_;
    }
}

void Journal::SetAsideAsDamaged(const std::string& why) {
    // Closed after damage whose file could not be renamed then: this is another try.
    const bool refusedBefore = db_ == nullptr && state_ == JournalState::Damaged;
    if (access_ != JournalAccess::Record || (db_ == nullptr && !refusedBefore)) {
        return;
    }
    const Operation operation(*this);
    state_ = JournalState::Damaged;
    message_ = why;
    damaged_ = true;
}

bool Journal::Connect(int flags, const std::string& name) {
    const int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        FailAndClose(rc, "cannot open " + path_);
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyTimeoutMs_);
    return true;
}

void Journal::Succeed() {
    state_ = JournalState::Ready;
    message_.clear();
}

void Journal::Fail(int result, const std::string& what) {
    const int primary = result & 0xff;
    // The connection's message is the more precise one while it still belongs to this result.
    const std::string reason = db_ != nullptr && sqlite3_extended_errcode(db_) == result
                                   ? sqlite3_errmsg(db_)
                                   : sqlite3_errstr(result);
    message_ = what + ": " + reason;
    switch (primary) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        state_ = JournalState::Busy;
        return;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        state_ = JournalState::Damaged;
        break;
    default:
        state_ = JournalState::Unavailable;
        return;
    }
    if (access_ == JournalAccess::Record && db_ != nullptr) {
        damaged_ = true;
    }
}

bool Journal::Examined() {
    const Examination file = Examine(path_, access_ == JournalAccess::Immutable, busyTimeoutMs_);
    switch (file.Kind) {
    case Verdict::Open:
        return true;
    case Verdict::Newer:
        state_ = JournalState::NewerSchema;
        schemaVersion_ = file.Version;
        message_ = file.Reason;
        return false;
    case Verdict::Damaged:
        break;
    }
    state_ = JournalState::Damaged;
    message_ = file.Reason;
    if (access_ != JournalAccess::Record) {
        return false;
    }
    std::string error;
    auto aside = SetAsideFiles(path_, std::chrono::system_clock::now(), error);
    if (!aside) {
        message_ += "; " + error;
        return false;
    }
    setAside_ = *aside;
    return true;
}

void Journal::FailAndClose(int result, const std::string& what) {
    Fail(result, what);
    if (!damaged_) {
        Close();
    }
}

std::optional<journal_schema::Inspection> Journal::InspectOpen() {
    const journal_schema::Inspection file = journal_schema::Inspect(db_);
    if (file.Result != SQLITE_OK) {
        FailAndClose(file.Result, "cannot read " + path_);
        return std::nullopt;
    }
    return file;
}

void Journal::OpenForRecord() {
    if (!Examined() || !Connect(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, path_)) {
        return;
    }
    // Examined before, read again now that the log counts: a newer program may have written
    // meanwhile, and damage seen only now is set aside by Fail.
    const auto inspected = InspectOpen();
    if (!inspected) {
        return;
    }
    const journal_schema::Inspection& file = *inspected;
    if (file.Kind == FileKind::Foreign || file.Version > journal_schema::KnownVersion()) {
        state_ = file.Kind == FileKind::Foreign ? JournalState::Damaged : JournalState::NewerSchema;
        schemaVersion_ = file.Version;
        message_ = path_ + " changed while it was opened; it is left as it is";
        Close();
        return;
    }
    // The log lets the diary read while the trainer writes, and a commit needs no flush of the
    // whole file; a killed program loses no committed answer.
    if (const int rc = SwitchToLog(db_, busyTimeoutMs_, log_); rc != SQLITE_OK) {
        FailAndClose(rc, "cannot prepare " + path_);
        return;
    }
    if (file.Version < journal_schema::KnownVersion()) {
        if (const int rc = journal_schema::Migrate(db_); rc != SQLITE_OK) {
            FailAndClose(rc, "cannot create the journal's tables in " + path_);
            return;
        }
    }
    schemaVersion_ = journal_schema::KnownVersion();
    recording_ = true;
    Succeed();
}

void Journal::OpenForReading() {
    if (!FileExists(path_)) {
        state_ = JournalState::Missing;
        message_ = path_ + " does not exist";
        return;
    }
    if (!Examined()) {
        return;
    }
    const bool immutable = access_ == JournalAccess::Immutable;
    // A Journal is used by one thread at a time, so its connection needs no lock of its own;
    // readers of many files at once would otherwise spend much of their time on it.
    const int flags =
        SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | (immutable ? SQLITE_OPEN_URI : 0);
    if (!Connect(flags, immutable ? ImmutableFileUri(path_) : path_)) {
        return;
    }
    const auto inspected = InspectOpen();
    if (!inspected) {
        return;
    }
    const journal_schema::Inspection& file = *inspected;
    schemaVersion_ = file.Version;
    if (file.Kind == FileKind::Foreign) {
        state_ = JournalState::Damaged;
        message_ = path_ + " is no journal";
    } else if (file.Kind == FileKind::Empty && InLogMode(PathFromUtf8(path_)) &&
               !HoldsALog(PathFromUtf8(path_))) {
        // A copy of the file alone, made while its tables were only in the log.
        state_ = JournalState::Missing;
        lacksLog_ = true;
        message_ = path_ + " is a copy without its -wal file: answers may be missing";
    } else if (file.Kind == FileKind::Empty || file.Version < 1) {
        // Read never migrates: an empty or unfinished file holds no answers yet. An older
        // version is read as it stands (the reads know each version's columns).
        state_ = JournalState::Missing;
        message_ = path_ + " holds no journal yet";
    } else if (file.Version > journal_schema::KnownVersion()) {
        state_ = JournalState::NewerSchema;
        message_ =
            path_ + " was written by a newer program (schema " + std::to_string(file.Version) + ")";
    } else {
        Succeed();
        return;
    }
    Close();
}
