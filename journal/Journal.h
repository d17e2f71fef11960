// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journal/JournalRecords.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
class Statement;
namespace journal_schema {
struct Inspection;
}

// How a journal is opened.
enum class JournalAccess {
    Record,    // the trainer: created when missing, migrated, written
    Read,      // the diary on the local journal: never created, never migrated, never written
    Immutable, // a copy from another computer: read in place, nothing created beside it
};

// How the trainer's writes are made safe. The write-ahead log lets a reader read while the
// trainer writes, but needs every program on one computer: a journal in a folder on a network
// file system uses the rollback journal instead.
enum class JournalLog { WriteAhead, Rollback };

// What became of an open, or of the last statement.
enum class JournalState {
    Ready,
    Missing,     // no file (Read, Immutable)
    Busy,        // another program held the lock longer than the busy timeout
    Damaged,     // not a database, or corrupt (set aside by Record)
    NewerSchema, // written by a newer program: left alone
    Unavailable, // the folder or file cannot be made or opened, the disk is full, ...
};

// The order in which a read hands the answers over.
enum class AnswerOrder { Time, Stored };

// Answers and runs of the players on one computer, in one SQLite file. Qt-free; the program
// hands in the path. Nothing here throws: every failure becomes a state and a message.
class Journal {
public:
    // Opens or, for Record, creates the journal at the path. A damaged or foreign file met by
    // Record is renamed beside itself (with its -wal and -shm files, the time in the new name)
    // and a new journal is started; what was set aside is told by SetAsideFile().
    static std::unique_ptr<Journal> Open(const std::string& path, JournalAccess access,
                                         int busyTimeoutMs = 100,
                                         JournalLog log = JournalLog::WriteAhead);
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;
    Journal(Journal&&) = delete;
    Journal& operator=(Journal&&) = delete;

    JournalState State() const { return state_; }
    // False once the file is closed: it failed to open, or it was damaged and could not be set
    // aside. A file set aside after damage is followed by a new journal at once.
    bool IsOpen() const { return db_ != nullptr; }
    const std::string& Message() const { return message_; } // empty while Ready
    // The last file set aside in this object's life.
    const std::string& SetAsideFile() const { return setAside_; }
    // A file in write-ahead-log mode read without its -wal (Read, Immutable): what only the
    // log held is missing.
    bool LacksLog() const { return lacksLog_; }
    // True once a read met damage (Read, Immutable): the reads since skip the indexes and give
    // what the file still holds.
    bool ReadsAroundDamage() const { return aroundDamage_; }
    int SchemaVersion() const { return schemaVersion_; }
    static int KnownSchemaVersion();

    // The trainer's side. Each returns false (and sets the state) when nothing was written.
    std::optional<std::int64_t> StartRun(const RunStart& run);
    bool EndRun(std::int64_t run, const Moment& end);
    bool RecordAnswer(const AnswerRecord& answer);
    // Many answers in one transaction, all or none: for tools that fill a journal.
    bool RecordAnswers(const std::vector<AnswerRecord>& answers);
    // The run's row is gone: another program removed it (and its player) since this run began.
    // Cheap while nobody else wrote: only then is the file asked.
    bool RunGone(std::int64_t run);
    // Damage found from outside (Record): the file is set aside and a new journal started; a
    // file that could not be renamed after damage before is tried again.
    void SetAsideAsDamaged(const std::string& why);

    // The diary's side: in order of time. The range is [fromUtcMs, toUtcMs).
    std::vector<std::string> Players();
    bool ForEachAnswer(const AnswerFilter& filter,
                       const std::function<void(const AnswerRecord&)>& visit);
    std::vector<AnswerRecord> Answers(const AnswerFilter& filter);
    // One player's answers with a row id above afterId (0: all of them), as ForEachAnswer gives
    // them but without their texts: Player, Typed and Computer are left empty. The quickest read
    // of what the figures count. Stored order reads no index: the file's order, which is the
    // order of time unless a clock was set back; the visitor checks which it got.
    bool ForEachAnswerFigures(const std::string& player, std::int64_t afterId, AnswerOrder order,
                              const std::function<void(const AnswerRecord&)>& visit);
    // The row id of the player's first answer in order of time, its values unchecked; nothing
    // when the player has none or it could not be read. Removing answers changes it.
    std::optional<std::int64_t> FirstAnswerId(const std::string& player);
    // Every answer in the order the file keeps them, not in order of time: the quickest read of
    // a whole journal, for readers that sort what they gather.
    bool ForEachStoredAnswer(const std::function<void(const AnswerRecord&)>& visit);
    std::vector<RunRecord> Runs(const AnswerFilter& filter);
    // The rows the last read of answers or runs left out: values the trainer never writes.
    std::int64_t SkippedRows() const { return skipped_; }
    // The answers and runs of the player (or everyone's) at a time no trainer writes: none, no
    // number, before 1970 or from 2100 on. No range of days holds them, so no read meets them.
    std::int64_t RowsOutOfTime(const std::optional<std::string>& player);
    // The newest answer's row id, so a reader can tell that something was added.
    std::int64_t LastAnswerId();
    // 32 lowercase hex digits, made once when the journal was created or migrated and kept by
    // copies; nothing for a journal older than identities read in place, or one not open.
    std::optional<std::string> Identity();

private:
    Journal() = default;

    // Lets Open make one through std::make_unique while nobody else can.
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    explicit Journal(Passkey /*unused*/) {}

private:
    // Every public operation holds one: a damaged file is set aside only once the operation's
    // statements are finalised, as a file that a statement still holds open (a closed
    // connection lives on for it) cannot be renamed on Windows.
    class Operation {
    public:
        explicit Operation(Journal& journal) : journal_(journal) {}
        ~Operation();
        Operation(const Operation&) = delete;
        Operation& operator=(const Operation&) = delete;
        Operation(Operation&&) = delete;
        Operation& operator=(Operation&&) = delete;

    private:
        Journal& journal_;
    };

    void OpenFile();
    void SetAsideIfDamaged();
    bool Connect(int flags, const std::string& name);
    void OpenForRecord();
    void OpenForReading();
    // False when the file is not to be opened; a damaged one met by Record is set aside first.
    bool Examined();
    // Copies the log into the file first (Record), so that the file alone holds every answer
    // whoever else keeps it open.
    void Close();
    // Turns a failed result into the state and the message; damage met by Record sets the
    // file aside at the end of the operation and begins a new journal.
    void Fail(int result, const std::string& what);
    void FailAndClose(int result, const std::string& what);
    // What the open connection sees; nothing (and the file closed) when it cannot be read.
    std::optional<journal_schema::Inspection> InspectOpen();
    void Succeed();
    std::optional<std::int64_t> PlayerId(const std::string& name);
    // Another program wrote since the last look: what is kept of the file may be gone.
    void NoticeOtherWriters();
    // True when the failed read met damage that a read without the indexes may pass (Read,
    // Immutable); from then on every read goes around it.
    bool ReadAroundDamage(int result);
    std::vector<AnswerRecord> AnswersAroundDamage(const AnswerFilter& filter,
                                                  const std::optional<AnswerRecord>& visited);
    std::vector<RunRecord> RunsAroundDamage(const AnswerFilter& filter);
    int InsertAnswer(Statement& insert, const AnswerRecord& answer);
    // What the file's version has, for the reads: a reader keeps an older file as it stands.
    bool HasStepTwo() const { return schemaVersion_ >= 2; }

    std::string path_;
    JournalAccess access_ = JournalAccess::Read;
    int busyTimeoutMs_ = 100;
    JournalLog log_ = JournalLog::WriteAhead;
    std::string cachedPlayer_;
    std::int64_t cachedPlayerId_ = 0;
    std::int64_t dataVersion_ = -1;
    bool runsUnchecked_ = false;
    sqlite3* db_ = nullptr;
    JournalState state_ = JournalState::Unavailable;
    std::string message_;
    std::string setAside_;
    int schemaVersion_ = 0;
    bool recording_ = false; // a journal of ours, open for Record
    bool damaged_ = false;   // to be set aside at the end of the operation
    bool lacksLog_ = false;
    bool aroundDamage_ = false;
    std::int64_t skipped_ = 0;
};
