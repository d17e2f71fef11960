// SPDX-License-Identifier: GPL-3.0-or-later
// Whole copies of a journal: the class folder's snapshot, the move to another folder, and the
// rollback journal a network folder keeps.
#include "journal/JournalCopy.h"
#include "journal/Journal.h"
#include "tests/journal/JournalFiles.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Runs the copy and move functions on real files in a temporary folder and counts the answers that
// arrive. Filled makes the source: a test that keeps its result holds the journal open with
// answers still in the log, and one that resets it gets a closed file. Answers and Exists then
// look at the outcome from outside, through a separate connection or the file system. The last
// test covers opening instead of copying: a journal made with a log is reopened for a network
// folder.
constexpr int Timeout = 500;

// A journal of answers answers by "Аня", the last of them still in the write-ahead log: the
// connection stays open so nothing is copied back into the file.
std::unique_ptr<Journal> Filled(const std::string& path, int answers) {
    auto journal = Journal::Open(path, JournalAccess::Record);
    EXPECT_EQ(journal->State(), JournalState::Ready) << journal->Message();
    const auto run = journal->StartRun({{1000, 0}, "Аня", 3});
    for (int i = 0; i < answers; ++i) {
        // Each answer is a millisecond after the one before, so no two share a time.
        EXPECT_TRUE(journal->RecordAnswer(SampleAnswer(*run, "Аня", 2'000 + i)));
    }
    return journal;
}

// Checks that the file is whole before counting, so a copy with the right count but broken pages
// fails too. A missing file does not pass as zero: the connection creates an empty database, and
// the count throws because there is no answers table.
std::int64_t Answers(const std::string& path) {
    RawDatabase raw(path);
    EXPECT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
    return raw.Number("SELECT count(*) FROM answers");
}

// Paths here are UTF-8 and may hold Cyrillic, which Windows would otherwise read in its own code
// page.
bool Exists(const std::string& path) {
    return fs::exists(fs::u8path(path));
}

} // namespace

TEST(JournalSnapshot, IsAWholeCompactCopyInRollbackMode) {
    const TempFolder folder;
    // Stays open to the end of the test, so the snapshot has to take in answers that are only in
    // the log.
    const auto live = Filled(folder.File("journal.sqlite3"), 30);
    const std::string snapshot = folder.File("Класс-Аня.trimbola.sqlite3");
    std::string error;
    ASSERT_TRUE(WriteSnapshot(folder.File("journal.sqlite3"), snapshot, Timeout, error)) << error;
    EXPECT_EQ(Answers(snapshot), 30);
    // Bytes 18 and 19 of an SQLite header are the write and read format versions: 1 stands for a
    // rollback journal, 2 for a write-ahead log.
    const std::string header = ReadBytes(snapshot).substr(18, 2);
    EXPECT_EQ(header, std::string("\x01\x01", 2)); // read and written without a log
    EXPECT_FALSE(Exists(snapshot + "-wal"));
    // What a reader elsewhere opens it as.
    const auto copy = Journal::Open(snapshot, JournalAccess::Immutable);
    EXPECT_EQ(copy->State(), JournalState::Ready) << copy->Message();
    EXPECT_EQ(copy->Players(), std::vector<std::string>{"Аня"});
}

// Three ways to fail: the target name is taken, the source does not exist, and the target's folder
// does not exist. The source stays open and filled, so the first and the last can only fail
// because of the target.
TEST(JournalSnapshot, AFailureLeavesNothingAtTheTarget) {
    const TempFolder folder;
    const auto live = Filled(folder.File("journal.sqlite3"), 3);
    std::string error;
    const std::string taken = folder.File("taken.sqlite3");
    WriteBytes(taken, "what was here before");
    EXPECT_FALSE(WriteSnapshot(folder.File("journal.sqlite3"), taken, Timeout, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(
        WriteSnapshot(folder.File("missing.sqlite3"), folder.File("s.sqlite3"), Timeout, error));
    // A missing source must not leave an empty database behind under the target name.
    EXPECT_FALSE(Exists(folder.File("s.sqlite3")));
    EXPECT_FALSE(WriteSnapshot(folder.File("journal.sqlite3"),
                               folder.File("no-such-folder/s.sqlite3"), Timeout, error));
    EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;
}

TEST(JournalMoveTest, MovesEverythingOnceAndKeepsTheOldFile) {
    const TempFolder folder;
    fs::create_directories(folder.Path() / "Roaming");
    fs::create_directories(folder.Path() / "Local");
    const std::string from = folder.File("Roaming/journal.sqlite3");
    const std::string to = folder.File("Local/journal.sqlite3");
    // Closing the only connection copies the log back, so these 20 answers are in the file itself.
    Filled(from, 20).reset();
    { // twenty more in the log only, as a trainer killed mid-run leaves them
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(from.c_str(), &db), SQLITE_OK);
        // Without this setting the last close would copy the log back and remove it, and the move
        // would have nothing in the log to lose.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        // Every row is doubled with a time 100 ms later: 20 in the file and 20 in the log make 40.
        EXPECT_EQ(sqlite3_exec(db,
                               "INSERT INTO answers (run, player, utc_ms, offset_s, language, "
                               "first_operand, second_magnitude, addition, typed, think_ms, "
                               "outcome, wrong_before) SELECT run, player, utc_ms + 100, offset_s, "
                               "language, first_operand, second_magnitude, addition, typed, "
                               "think_ms, outcome, wrong_before FROM answers",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    ASSERT_TRUE(Exists(from + "-wal"));
    const JournalMove move = MoveJournal(from, to, Timeout);
    ASSERT_FALSE(move.Failed) << move.Message;
    EXPECT_TRUE(move.Moved);
    EXPECT_EQ(Answers(to), 40);
    EXPECT_FALSE(Exists(from));
    ASSERT_TRUE(Exists(move.KeptAs));
    EXPECT_NE(move.KeptAs.find("journal.moved-"), std::string::npos) << move.KeptAs;
    // The old file counts 40 as well, so the answers from its log were not lost when it was
    // renamed.
    EXPECT_EQ(Answers(move.KeptAs), 40);
    EXPECT_FALSE(Exists(to + ".moving"));

    // The old name is gone by now. A second call must report neither a move nor a failure and
    // leave the target alone, so it can be repeated at every start.
    const JournalMove again = MoveJournal(from, to, Timeout);
    EXPECT_FALSE(again.Moved);
    EXPECT_FALSE(again.Failed);
    EXPECT_EQ(Answers(to), 40);
}

// A move cut short at any step: the next one finishes it and loses nothing.
TEST(JournalMoveTest, OneCutShortIsFinishedByTheNext) {
    enum class Cut { DuringTheCopy, BeforeTheOldFileIsRenamed };
    for (const Cut cut : {Cut::DuringTheCopy, Cut::BeforeTheOldFileIsRenamed}) {
        SCOPED_TRACE(static_cast<int>(cut));
        const TempFolder folder;
        const std::string from = folder.File("old.sqlite3");
        const std::string to = folder.File("journal.sqlite3");
        Filled(from, 25).reset();
        std::string error;
        if (cut == Cut::DuringTheCopy) {
            // The length is given because the text holds a zero byte: 16 bytes of SQLite's
            // signature and 11 more make 27. A plain literal would end at the zero.
            WriteBytes(to + ".moving", std::string("SQLite format 3\0half a page", 27));
        } else {
            // A finished copy with the old file still under its own name is the state just before
            // the rename.
            ASSERT_TRUE(BackUpJournal(from, to, Timeout, error)) << error;
        }
        const JournalMove move = MoveJournal(from, to, Timeout);
        ASSERT_FALSE(move.Failed) << move.Message;
        // Counts as moved in both cases, even where the whole copy was already at the target.
        EXPECT_TRUE(move.Moved);
        EXPECT_EQ(Answers(to), 25);
        EXPECT_EQ(Answers(move.KeptAs), 25);
        EXPECT_FALSE(Exists(to + ".moving"));
        EXPECT_FALSE(Exists(from));
    }
}

TEST(JournalMoveTest, AFolderThatRefusesTheCopyLeavesTheOldPlaceAsItWas) {
    const TempFolder folder;
    const std::string from = folder.File("old.sqlite3");
    Filled(from, 5).reset();
    const std::string bytes = ReadBytes(from);
    // A plain file takes the name of the target's folder, so nothing can be created below it on
    // any system.
    WriteBytes(folder.File("file"), "a file where the folder should be");
    const JournalMove move = MoveJournal(from, folder.File("file/journal.sqlite3"), Timeout);
    EXPECT_TRUE(move.Failed);
    EXPECT_FALSE(move.Moved);
    EXPECT_FALSE(move.Message.empty());
    // Compared byte for byte, since a count would not show that the old file had been written to.
    EXPECT_EQ(ReadBytes(from), bytes);
}

TEST(JournalOpen, OnANetworkFolderTheJournalKeepsTheRollbackJournal) {
    const TempFolder folder;
    const std::string path = folder.File("journal.sqlite3");
    Filled(path, 2).reset(); // made with the log: a home that moved onto a share
    {
        const auto journal =
            Journal::Open(path, JournalAccess::Record, Timeout, JournalLog::Rollback);
        ASSERT_EQ(journal->State(), JournalState::Ready) << journal->Message();
        const auto run = journal->StartRun({{5000, 0}, "Аня", 3});
        ASSERT_TRUE(run);
        EXPECT_TRUE(journal->RecordAnswer(SampleAnswer(*run, "Аня", 6'000)));
        // Checked while the journal is open: a clean close removes the log anyway and would hide a
        // wrong mode.
        EXPECT_FALSE(Exists(path + "-wal"));
    }
    RawDatabase raw(path);
    // The raw connection sets no mode, so a log mode kept in the file would show here as "wal".
    EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "delete");
    EXPECT_EQ(raw.Number("SELECT count(*) FROM answers"), 3);
}
