// SPDX-License-Identifier: GPL-3.0-or-later
// Removal: what goes leaves the files' bytes too; what stays is whole; a file that is not a
// sound journal of ours is never written.
#include "journal/Journal.h"
#include "journal/Removal.h"
#include "journal/Schema.h"
#include "tests/journal/DamagedJournals.h"
#include "tests/journal/JournalFiles.h"

#include <gtest/gtest.h>

namespace {

// Fills journals with two players whose typed texts can be told apart, calls RemoveFromJournal by
// player, by moment or by both, and checks the result three ways: the returned counts, SQL through
// a separate RawDatabase, and a search of the raw bytes of the file and its log. The byte search
// is needed because SQLite can leave deleted content in a file where no query sees it. The
// parameterized test at the end turns to files that must be refused and stay byte for byte as they
// were.
constexpr const char* Leaving = "Пётр Забытов";
constexpr const char* Staying = "Маша";
// Milliseconds in a day: 24 * 60 * 60 * 1000.
constexpr std::int64_t Day = 86'400'000;
constexpr std::int64_t Start = 1'766'620'800'000;

// What a typed answer of the player who leaves looks like: a text nobody else types.
std::string TypedBy(const std::string& player, int i) {
    // The closing "!" ends the number, so a search for "ZABYTOV1!" does not hit "ZABYTOV10!".
    return (player == Leaving ? "ZABYTOV" : "MASHA") + std::to_string(i) + "!";
}

// Two players, each with a run a day for the days given, three answers a run; the journal
// stays open for recording, as a trainer's.
std::unique_ptr<Journal> Fill(const std::string& path, int days) {
    // Ten days give each player 10 runs and 30 answers. No run is ended. The caller owns the open
    // connection and drops it when the removal is to meet a closed journal.
    auto journal = Journal::Open(path, JournalAccess::Record);
    for (int day = 0; day < days; ++day) {
        // The player who leaves comes first each day, so run 1 is theirs; the first test relies on
        // it when it asks RunGone(1).
        for (const char* player : {Leaving, Staying}) {
            const auto run = journal->StartRun({{Start + day * Day, 3600}, player, 1});
            for (int i = 0; i < 3; ++i) {
                AnswerRecord answer =
                    SampleAnswer(*run, player, Start + day * Day + std::int64_t{i} * 1000);
                // Numbers each player's texts from 0 without gaps: on day 2 the second answer is 2
                // * 3 + 1 = 7, "ZABYTOV7!". ExpectNoTraceOfLeaving counts through the same range.
                answer.Typed = TypedBy(player, day * 3 + i);
                journal->RecordAnswer(answer);
            }
        }
    }
    return journal;
}

bool Holds(const std::string& bytes, const std::string& text) {
    return bytes.find(text) != std::string::npos;
}

// The answers argument is the number of texts the player typed, days * 3 after Fill; a smaller
// number would leave the later texts unsearched.
void ExpectNoTraceOfLeaving(const std::string& path, int answers) {
    for (const std::string& file : {path, path + "-wal"}) {
        SCOPED_TRACE(file);
        const std::string bytes = ReadBytes(file);
        EXPECT_FALSE(Holds(bytes, Leaving));
        for (int i = 0; i < answers; ++i) {
            EXPECT_FALSE(Holds(bytes, TypedBy(Leaving, i))) << i;
        }
    }
}

} // namespace

TEST(JournalRemoval, APlayerLeavesTheFilesBytesWhileATrainerRecords) {
    const TempFolder folder;
    const std::string path = folder.File("journal.sqlite3");
    const auto trainer = Fill(path, 10);
    // Without this the search after the removal would prove nothing about the log, as the name
    // might never have been in it.
    ASSERT_TRUE(Holds(ReadBytes(path + "-wal"), Leaving)); // the log held it before

    const RemovalResult removed = RemoveFromJournal(path, {Leaving, std::nullopt}, 2000);
    ASSERT_TRUE(removed.Done) << removed.Message;
    EXPECT_EQ(removed.Message, "");
    // 10 days with 3 answers each make 30 answers in 10 runs, and the player's row goes as well.
    EXPECT_EQ(removed.Answers, 30);
    EXPECT_EQ(removed.Runs, 10);
    EXPECT_EQ(removed.Players, 1);
    ExpectNoTraceOfLeaving(path, 30);
    // The log must be emptied even though the trainer's connection is still open, for it could
    // otherwise keep the removed texts.
    EXPECT_EQ(ReadBytes(path + "-wal"), "");

    // The trainer goes on: the other player's answer in its run, the removed one's in a new
    // run of a new player row.
    EXPECT_TRUE(trainer->RunGone(1));
    const std::vector<RunRecord> runs = trainer->Runs({});
    ASSERT_EQ(runs.size(), 10U);
    EXPECT_FALSE(trainer->RunGone(runs.back().Id));
    // The trainer writes under a run id given before the removal, so the rows that stay must keep
    // their ids.
    EXPECT_TRUE(trainer->RecordAnswer(SampleAnswer(runs.back().Id, Staying, Start + 11 * Day)));
    const auto fresh = trainer->StartRun({{Start + 12 * Day, 0}, Leaving, 1});
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(trainer->RecordAnswer(SampleAnswer(*fresh, Leaving, Start + 12 * Day)));

    RawDatabase raw(path);
    EXPECT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
    // The answer added after the removal does not get its text from TypedBy, so the 30 are those
    // of Fill, all still there.
    EXPECT_EQ(raw.Number("SELECT count(*) FROM answers WHERE typed LIKE 'MASHA%'"), 30);
    // Just the answer recorded after the removal: none of the old ones came back under the new
    // player row.
    EXPECT_EQ(raw.Number("SELECT count(*) FROM answers a JOIN players p ON p.id = a.player "
                         "WHERE p.name = 'Пётр Забытов'"),
              1);
    // The outer join finds answers whose run no longer exists; a removal that took a run but left
    // its answers would show here.
    EXPECT_EQ(raw.Number("SELECT count(*) FROM answers a LEFT JOIN runs r ON r.id = a.run "
                         "WHERE r.id IS NULL"),
              0);
}

TEST(JournalRemoval, OldAnswersGoWithTheRunsAndPlayersTheyLeaveEmpty) {
    const TempFolder folder;
    const std::string path = folder.File("journal.sqlite3");
    {
        const auto journal = Fill(path, 4);
        // A run that began before the moment and goes on after it keeps its later answer; the
        // old run killed before its first answer goes.
        const auto across = journal->StartRun({{Start + 2 * Day - 1000, 0}, Staying, 1});
        journal->RecordAnswer(SampleAnswer(*across, Staying, Start + 2 * Day + 5000));
        journal->StartRun({{Start + 1000, 0}, Staying, 1});
        journal->StartRun({{Start + 1000, 0}, "Без ответов", 1});
    }
    // No player is named, so the moment applies to everybody.
    const Removal before{std::nullopt, Start + 2 * Day};
    const RemovalResult removed = RemoveFromJournal(path, before, 2000);
    ASSERT_TRUE(removed.Done) << removed.Message;
    // Days 0 and 1 hold 2 * 2 * 3 = 12 answers. Their 4 runs go, and so do the 2 old runs without
    // answers, which makes 6; the player without answers is left with no run and goes too.
    EXPECT_EQ(removed.Answers, 12);
    EXPECT_EQ(removed.Runs, 6);
    EXPECT_EQ(removed.Players, 1);
    RawDatabase raw(path);
    EXPECT_EQ(raw.Number("SELECT count(*) FROM answers WHERE utc_ms < " +
                         std::to_string(Start + 2 * Day)),
              0);
    // Days 2 and 3 keep 12 answers in 4 runs, and the run across the moment adds one of each: 13
    // and 5.
    EXPECT_EQ(raw.Number("SELECT count(*) FROM answers"), 13);
    EXPECT_EQ(raw.Number("SELECT count(*) FROM runs"), 5);
    EXPECT_EQ(raw.Text("SELECT group_concat(name, '|') FROM (SELECT name FROM players ORDER BY "
                       "name)"),
              "Маша|Пётр Забытов");
    // Texts 0 to 5 are those of days 0 and 1; from 6 on they belong to the days that stay.
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(Holds(ReadBytes(path), TypedBy(Leaving, i))) << i;
    }
}

TEST(JournalRemoval, APlayersAnswersBeforeAMomentLeaveTheLaterOnesStay) {
    const TempFolder folder;
    const std::string path = folder.File("journal.sqlite3");
    // The returned journal is dropped at the end of this statement, so the removal meets a closed
    // file.
    Fill(path, 4);
    const RemovalResult removed = RemoveFromJournal(path, {Leaving, Start + 2 * Day}, 2000);
    ASSERT_TRUE(removed.Done) << removed.Message;
    // Two of the four days lie before the moment: 6 answers in 2 runs. The player still has 6
    // later answers, so the row stays.
    EXPECT_EQ(removed.Answers, 6);
    EXPECT_EQ(removed.Runs, 2);
    EXPECT_EQ(removed.Players, 0);
    RawDatabase raw(path);
    EXPECT_EQ(raw.Number("SELECT count(*) FROM answers WHERE typed LIKE 'ZABYTOV%'"), 6);
    // The other player keeps all 12, also those older than the moment: both conditions must hold
    // for an answer to go.
    EXPECT_EQ(raw.Number("SELECT count(*) FROM answers WHERE typed LIKE 'MASHA%'"), 12);
}

TEST(JournalRemoval, AJournalInTheRollbackModeLosesTheBytesToo) {
    const TempFolder folder;
    const std::string path = folder.File("journal.sqlite3");
    // Fill opens the journal without naming a log mode, so the file is made in the rollback mode
    // first and closed at once.
    Journal::Open(path, JournalAccess::Record, 100, JournalLog::Rollback);
    Fill(path, 3).reset();
    const RemovalResult removed = RemoveFromJournal(path, {Leaving, std::nullopt}, 2000);
    ASSERT_TRUE(removed.Done) << removed.Message;
    ExpectNoTraceOfLeaving(path, 9);
}

TEST(JournalRemoval, NothingToRemoveIsDoneAndChangesNothing) {
    const TempFolder folder;
    const std::string path = folder.File("journal.sqlite3");
    Fill(path, 2).reset();
    // A name the journal does not know is no failure: the removal is done, with counts of zero.
    const RemovalResult removed = RemoveFromJournal(path, {"Никто", std::nullopt}, 2000);
    EXPECT_TRUE(removed.Done) << removed.Message;
    EXPECT_EQ(removed.Answers + removed.Runs + removed.Players, 0);
    EXPECT_EQ(RawDatabase(path).Number("SELECT count(*) FROM answers"), 12);
}

struct RefusedCase {
    // Becomes the end of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* Name;
    // A plain function pointer, so the lambdas in the list below cannot capture anything and get
    // the path as their argument.
    void (*Make)(const std::string& path);
    // A part of the message the refusal must contain, which shows that the file was refused for
    // the expected reason.
    const char* Told;
};

// GoogleTest finds this by its name and prints the case with it; without it a failure would show
// the bytes of the struct.
void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.Name;
}

class RefusedFileTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedFileTest, IsLeftAsItIs) {
    const TempFolder folder;
    const std::string path = folder.File("journal.sqlite3");
    GetParam().Make(path);
    // Compared after the call to show that nothing was written; for the missing file both reads
    // must give the same too.
    const std::string before = ReadBytes(path);
    const RemovalResult removed = RemoveFromJournal(path, {Staying, std::nullopt}, 200);
    EXPECT_FALSE(removed.Done);
    EXPECT_NE(removed.Message.find(GetParam().Told), std::string::npos) << removed.Message;
    EXPECT_EQ(ReadBytes(path), before);
    // A reader's connection leaves an empty log and its index beside a file in the log's mode.
    EXPECT_EQ(ReadBytes(path + "-wal"), "");
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFileTest,
    testing::Values(RefusedCase{"Missing", [](const std::string&) {}, "does not exist"},
                    RefusedCase{"Letter",
                                [](const std::string& path) { WriteBytes(path, "Письмо.\n"); },
                                "cannot be read"},
                    RefusedCase{"Foreign",
                                [](const std::string& path) {
                                    // A table named as one of the journal's own does not make the
                                    // file a journal.
                                    RawDatabase(path).Execute("CREATE TABLE players(id, name)");
                                },
                                "is no journal"},
                    RefusedCase{"Newer",
                                [](const std::string& path) {
                                    WriteJournal(path, 3);
                                    // The content is a sound journal, and its version number
                                    // alone, one above the highest known, must lead to the
                                    // refusal.
                                    RawDatabase(path).Execute(
                                        "PRAGMA user_version = " +
                                        std::to_string(Journal::KnownSchemaVersion() + 1));
                                },
                                "newer program"},
                    RefusedCase{"DamagedTable",
                                [](const std::string& path) {
                                    WriteJournal(path, 3000);
                                    OverwritePage(path, "answers");
                                },
                                "damaged"},
                    RefusedCase{"DamagedIndex",
                                [](const std::string& path) {
                                    WriteJournal(path, 30);
                                    // Statements go on working with such an index, so the removal
                                    // has to look for the damage before it writes, not wait for an
                                    // error.
                                    BreakIndex(path);
                                },
                                "damaged"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.Name); });
