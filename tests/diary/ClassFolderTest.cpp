// SPDX-License-Identifier: GPL-3.0-or-later
// A class folder read and merged: players across computers, copies of one journal, the
// files that cannot be shown, and the folder left exactly as it was.
#include "Answers.h"
#include "ClassFolderFixture.h"
#include "diary/export/ClassCsv.h"
#include "diary/export/ClassProblems.h"
#include "diary/figures/ClassSummary.h"
#include "journal/Journal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

// Passed as the last day of a period, so the summaries do not depend on the clock.
constexpr LocalDay Today{2026, 12, 24};
// Three days before Today, so a period from here to Today takes in the lessons of both days.
constexpr LocalDay Monday{2026, 12, 21};

// Seven answers on a day: 13 - 9 missed once, the rest right at the first try.
std::vector<AnswerRecord> Lesson(LocalDay day, int hour) {
    // Five answers at minutes 0 to 4, a miss at minute 10 and its correction at minute 11. The
    // summaries count six answers, five right at the first try, because the miss and its
    // correction are one ask; the run lasts eleven minutes.
    std::vector<AnswerRecord> answers;
    // Here i runs from 0 to 4, so the typed sums are 2 to 6.
    for (int i = 0; i < 5; ++i) {
        answers.push_back(Right(At(day, hour, i), i, 2, std::to_string(i + 2)));
    }
    answers.push_back(Wrong(At(day, hour, 10), 13, 9, "5"));
    AnswerRecord right = Right(At(day, hour, 11), 13, 9, "4");
    // Marks the answer as a correction; left at zero it would count as right at the first try.
    right.WrongBefore = 1;
    answers.push_back(right);
    return answers;
}

// This index is shared: PlayerAnswers and the rows of SummariseClass line up with Players. The
// name must be among the players, as a miss fails the test but still returns an index one past the
// end.
std::uint32_t PlayerIndex(const ClassData& data, const std::string& name) {
    const auto at = std::find(data.Players.begin(), data.Players.end(), name);
    EXPECT_NE(at, data.Players.end()) << name;
    return static_cast<std::uint32_t>(at - data.Players.begin());
}

// Counts the stored records, misses included, so one Lesson gives 7 here and 6 in a summary.
std::size_t AnswersOf(const ClassData& data, const std::string& name) {
    return data.PlayerAnswers[PlayerIndex(data, name)].size();
}

// With the default filter each answer of the class is written after the header, so counting line
// feeds gives the answers plus one.
std::string Csv(const ClassData& data, const AnswerFilter& filter = {}) {
    std::ostringstream out;
    WriteClassCsv(data, filter, std::nullopt, out);
    return out.str();
}

class ClassFolderTest : public testing::Test {
protected:
    // googletest builds a new object for each test, so each one starts with an empty folder of its
    // own.
    ClassFolderFixture class_;
};

TEST(ClassFileNameTest, TellsTheComputerFromTheName) {
    struct Case {
        const char* Name;
        const char* Computer;
    };
    // The computer is what stands before the last hyphen, KAB-12-ученик giving KAB-12, or the
    // whole stem when there is no hyphen. Percent escapes are decoded, %2D becoming a hyphen,
    // while an unfinished one such as %2 stays as written.
    for (const Case& c :
         {Case{"PC07-anya.trimbola.sqlite3", "PC07"},
          Case{"KAB-12-ученик.trimbola.sqlite3", "KAB-12"}, Case{"PC07.trimbola.sqlite3", "PC07"},
          Case{"KAB%2D12-%D0%90%D0%BD%D1%8F.trimbola.sqlite3", "KAB-12"},
          Case{"%D0%90%2-x.trimbola.sqlite3", "А%2"}, Case{"journal.sqlite3", "journal"},
          Case{"класс 2б.sqlite3", "класс 2б"}}) {
        EXPECT_EQ(ComputerOfFileName(c.Name), c.Computer) << c.Name;
    }
}

TEST_F(ClassFolderTest, MergesPlayersByNameAcrossComputers) {
    class_.Play(QStringLiteral("PC1-school.trimbola.sqlite3"), "Аня", Lesson(Monday, 9));
    class_.Play(QStringLiteral("PC1-school.trimbola.sqlite3"), "Boris", Lesson(Monday, 10));
    class_.Play(QStringLiteral("PC2-school.trimbola.sqlite3"), "Аня", Lesson(Today, 9));
    const ClassData data = class_.Load();
    // The players come sorted, Latin names before Cyrillic ones, and not in the order they were
    // met.
    EXPECT_EQ(data.Players, (std::vector<std::string>{"Boris", "Аня"}));
    // Two lessons of seven records each, one from each computer.
    EXPECT_EQ(AnswersOf(data, "Аня"), 14U);
    EXPECT_EQ(AnswersOf(data, "Boris"), 7U);
    EXPECT_EQ(data.JournalsShown, 2);
    EXPECT_TRUE(data.Problems.empty());

    const std::vector<ChildRow> rows = SummariseClass(data, Monday, Today);
    const ChildRow& anya = rows[PlayerIndex(data, "Аня")];
    EXPECT_EQ(anya.DaysPlayed, 2);
    // Six asks in each lesson, five of them right at the first try, give 12 and 10.
    EXPECT_EQ(anya.Answers, 12);
    EXPECT_EQ(anya.RightFirstTry, 10);
    ASSERT_TRUE(anya.LastPlayed);
    // The last answer of the later lesson, at minute 11, which comes from the second file.
    EXPECT_EQ(anya.LastPlayed->UtcMs, At(Today, 9, 11).UtcMs);
    ASSERT_FALSE(anya.MostMissed.empty());
    EXPECT_EQ(anya.MostMissed.front().Asked.FirstOperand, 13);
    // One miss in each lesson, added up across the two files.
    EXPECT_EQ(anya.MostMissed.front().Wrong, 2);
}

TEST_F(ClassFolderTest, CountsAJournalSeenTwiceOnce) {
    class_.Play(QStringLiteral("PC1-school.trimbola.sqlite3"), "Аня", Lesson(Monday, 9));
    // The copy has an unrelated name, so it can be recognised only by what the journal holds and
    // not by its file name.
    class_.Copy(QStringLiteral("PC1-school.trimbola.sqlite3"), QStringLiteral("копия.sqlite3"));
    const ClassData data = class_.Load();
    EXPECT_EQ(data.JournalsShown, 1);
    EXPECT_EQ(data.CopiesCountedOnce, 1);
    // Counted twice it would be 14.
    EXPECT_EQ(AnswersOf(data, "Аня"), 7U);
    EXPECT_EQ(data.Runs.size(), 1U);
    const ChildRow row = SummariseClass(data, Monday, Today).front();
    EXPECT_EQ(row.Answers, 6);
    // The run goes from 9:00 to 9:11. Adding the copy's run as well would double the time to 22
    // minutes.
    EXPECT_EQ(row.PlayedMs, 11 * 60 * 1000);
}

TEST_F(ClassFolderTest, MergesOneIdentityOnTwoComputersWhole) {
    // A disk image cloned onto two computers: the same journal, then each its own answers.
    class_.Play(QStringLiteral("PC1-school.trimbola.sqlite3"), "Аня", Lesson(Monday, 9));
    // The copy is made between the lessons: the Monday run is in both files, and each file then
    // goes on by itself.
    class_.Copy(QStringLiteral("PC1-school.trimbola.sqlite3"),
                QStringLiteral("PC2-school.trimbola.sqlite3"));
    class_.Play(QStringLiteral("PC1-school.trimbola.sqlite3"), "Аня", Lesson(Today, 9), "PC1");
    class_.Play(QStringLiteral("PC2-school.trimbola.sqlite3"), "Аня", Lesson(Today, 12), "PC2");
    const ClassData data = class_.Load();
    // Seven shared answers counted once, then seven from each computer. Dropping one file as a
    // mere copy would leave 14.
    EXPECT_EQ(AnswersOf(data, "Аня"), 21U);
    // The shared run once and one more from each file.
    EXPECT_EQ(data.Runs.size(), 3U);

    // The same time and exercise typed differently are two answers.
    const std::string csv = Csv(data);
    // The computer recorded in the run reaches the last column, so each lesson shows where it was
    // played.
    EXPECT_NE(csv.find(";PC1\r\n"), std::string::npos);
    EXPECT_NE(csv.find(";PC2\r\n"), std::string::npos);
    // The header and 21 answers.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 22);
}

TEST_F(ClassFolderTest, KeepsTheSameMomentTypedDifferentlyApart) {
    class_.Play(QStringLiteral("PC1-a.trimbola.sqlite3"), "Аня",
                {Right(At(Today, 9, 0), 2, 2, "4")});
    class_.Copy(QStringLiteral("PC1-a.trimbola.sqlite3"), QStringLiteral("PC2-a.trimbola.sqlite3"));
    class_.Play(QStringLiteral("PC1-a.trimbola.sqlite3"), "Аня",
                {Right(At(Today, 9, 5), 3, 3, "6")});
    // Same moment and same exercise as in the other file; only the typed text tells the two
    // answers apart.
    class_.Play(QStringLiteral("PC2-a.trimbola.sqlite3"), "Аня",
                {Right(At(Today, 9, 5), 3, 3, "шесть")});
    // The shared answer and both versions of the one at 9:05. Matching by time and exercise alone
    // would give 2.
    EXPECT_EQ(AnswersOf(class_.Load(), "Аня"), 3U);
}

TEST_F(ClassFolderTest, JournalsWithoutACommonIdentityAreNeverMerged) {
    // Two children's journals made apart hold answers that happen to be alike.
    class_.Play(QStringLiteral("PC1-a.trimbola.sqlite3"), "Аня", Lesson(Monday, 9));
    // Content equal to the first file's, but the journal was created by itself and not copied, so
    // it has an identity of its own.
    class_.Play(QStringLiteral("PC2-a.trimbola.sqlite3"), "Аня", Lesson(Monday, 9));
    // All 14 are kept. Merging by likeness alone would lose seven real answers.
    EXPECT_EQ(AnswersOf(class_.Load(), "Аня"), 14U);
}

// The same three lessons are spread over three files and also played into one journal.
// SummariseChild over the merged class must then give what ReadDiary gives for the single journal.
// Boris shares a file with Аня, so his answers must stay out of her numbers.
TEST_F(ClassFolderTest, GivesAChildTheNumbersOfTheSameAnswersInOneJournal) {
    class_.Play(QStringLiteral("PC1-a.trimbola.sqlite3"), "Аня", Lesson(Monday, 9));
    // A second lesson on the same day from another file. The day's median has to be taken over
    // both lessons' answers together, as two medians cannot be combined into one.
    class_.Play(QStringLiteral("PC2-a.trimbola.sqlite3"), "Аня", Lesson(Monday, 23));
    class_.Play(QStringLiteral("PC3-a.trimbola.sqlite3"), "Аня", Lesson(Today, 8));
    class_.Play(QStringLiteral("PC3-a.trimbola.sqlite3"), "Boris", Lesson(Today, 9));
    const ClassData data = class_.Load();

    ClassFolderFixture single;
    single.Play(QStringLiteral("one.sqlite3"), "Аня", Lesson(Monday, 9));
    single.Play(QStringLiteral("one.sqlite3"), "Аня", Lesson(Monday, 23));
    single.Play(QStringLiteral("one.sqlite3"), "Аня", Lesson(Today, 8));
    const auto journal = Journal::Open(single.File(QStringLiteral("one.sqlite3")).toStdString(),
                                       JournalAccess::Read);

    // From Monday, today alone, and without a first day, which takes in everything.
    for (const std::optional<LocalDay> first :
         {std::optional<LocalDay>(Monday), std::optional<LocalDay>(Today),
          std::optional<LocalDay>()}) {
        const std::optional<DiarySummary> expected = ReadDiary(*journal, "Аня", first, Today);
        ASSERT_TRUE(expected);
        const DiarySummary merged = SummariseChild(data, PlayerIndex(data, "Аня"), first, Today);
        // The sizes are asserted first because the loop indexes both lists by the same number.
        ASSERT_EQ(merged.Days.size(), expected->Days.size());
        for (std::size_t i = 0; i < merged.Days.size(); ++i) {
            EXPECT_EQ(merged.Days[i].Day, expected->Days[i].Day);
            EXPECT_EQ(merged.Days[i].Answers, expected->Days[i].Answers);
            EXPECT_EQ(merged.Days[i].RightFirstTry, expected->Days[i].RightFirstTry);
            EXPECT_EQ(merged.Days[i].MedianFirstEnterMs, expected->Days[i].MedianFirstEnterMs);
            EXPECT_EQ(merged.Days[i].PlayedMs, expected->Days[i].PlayedMs);
        }
        // Compared place by place, so the order of the missed exercises has to agree as well as
        // their counts.
        ASSERT_EQ(merged.Missed.size(), expected->Missed.size());
        for (std::size_t i = 0; i < merged.Missed.size(); ++i) {
            EXPECT_EQ(merged.Missed[i].Wrong, expected->Missed[i].Wrong);
            EXPECT_EQ(merged.Missed[i].Asked, expected->Missed[i].Asked);
            EXPECT_EQ(merged.Missed[i].TimesAsked, expected->Missed[i].TimesAsked);
            EXPECT_EQ(merged.Missed[i].DueAgain, expected->Missed[i].DueAgain);
        }
    }
}

TEST_F(ClassFolderTest, ComparesThePeriodWithTheOneBefore) {
    const LocalDay lastWeek{2026, 12, 15};
    std::vector<AnswerRecord> before = Lesson(lastWeek, 9);
    before.pop_back(); // the missed one never finished: 5 of 5 right at once
    before.pop_back();
    class_.Play(QStringLiteral("PC1-a.trimbola.sqlite3"), "Аня", before);
    class_.Play(QStringLiteral("PC1-a.trimbola.sqlite3"), "Аня", Lesson(Today, 9));
    const ClassData data = class_.Load();
    // December 18 to 24 is a period of seven days; the lesson of the 15th falls into the one
    // before it.
    const ChildRow week = SummariseClass(data, LocalDay{2026, 12, 18}, Today).front();
    EXPECT_EQ(week.Answers, 6);
    EXPECT_EQ(week.RightFirstTry, 5);
    // The shortened lesson has five answers, all right at the first try, against six and five in
    // this period.
    EXPECT_EQ(week.PreviousAnswers, 5);
    EXPECT_EQ(week.PreviousRightFirstTry, 5);
    // Without a first day there is no period before, so the previous count is 0 and all 5 + 6
    // answers are in this one.
    const ChildRow all = SummariseClass(data, std::nullopt, Today).front();
    EXPECT_EQ(all.Answers, 11);
    EXPECT_EQ(all.DaysPlayed, 2);
    EXPECT_EQ(all.PreviousAnswers, 0);
}

// A journal written by a newer program, as this one sees it.
void MakeNewer(const QString& path) {
    // Leaving the write-ahead log mode puts the content into the main file and removes the log, so
    // the file stands alone. The raised user_version is then what sets it apart from a journal
    // this program can read.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA user_version=99", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

// A sound SQLite file without the journal's tables. It must be told as no journal and not as
// damaged.
void MakeForeignDatabase(const QString& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE photos(id INTEGER)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
}

TEST_F(ClassFolderTest, TellsTheFilesItCannotShowAndShowsTheRest) {
    class_.Play(QStringLiteral("PC1-a.trimbola.sqlite3"), "Аня", Lesson(Today, 9));
    // Its last answer is 23 days older than the newest in the folder. It is told as stale but
    // still shown, so Boris stays among the players.
    class_.Play(QStringLiteral("PC2-a.trimbola.sqlite3"), "Boris",
                Lesson(LocalDay{2026, 12, 1}, 9));
    class_.Play(QStringLiteral("PC3-a.trimbola.sqlite3"), "Вика", Lesson(Today, 9));
    MakeNewer(class_.File(QStringLiteral("PC3-a.trimbola.sqlite3")));
    class_.Play(QStringLiteral("PC4-a.trimbola.sqlite3"), "Гена", Lesson(Today, 9));
    {
        // The block closes the file, and so writes out its buffer, before the folder is read.
        QFile damaged(class_.File(QStringLiteral("PC4-a.trimbola.sqlite3")));
        ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
        // The SQLite header takes up the first 100 bytes. Left whole, it still marks the file as a
        // database, and the overwritten pages behind it make it damaged rather than no journal.
        damaged.seek(100);
        damaged.write(QByteArray(4096, '\x5a'));
    }
    class_.Write(QStringLiteral("notes.sqlite3"), "not a journal");
    // The extension in capitals counts too, so this file is looked at and told.
    MakeForeignDatabase(class_.File(QStringLiteral("photos.SQLITE3")));
    // Other files, a writer's temporary copy and hidden files are not the folder's journals.
    class_.Write(QStringLiteral("notes.txt"), "the teacher's");
    // Neither the leading dot nor the ending after .sqlite3 may bring a file into the list of
    // problems.
    class_.Write(QStringLiteral(".PC5-a.trimbola.sqlite3"), "half");
    class_.Write(QStringLiteral("PC6-a.trimbola.sqlite3.Ab12Cd"), "half");

    // Taken before the reading: opening these files, even the damaged one, must change or add
    // nothing in the folder.
    const QMap<QString, QByteArray> before = class_.Checksums();
    const ClassData data = class_.Load();
    EXPECT_EQ(class_.Checksums(), before);

    EXPECT_EQ(data.Players, (std::vector<std::string>{"Boris", "Аня"}));
    // The current journal and the stale one; the newer, damaged and foreign files add no players.
    EXPECT_EQ(data.JournalsShown, 2);
    // Only the three fields under test, with a defaulted comparison, so that whole lists can be
    // compared at once.
    struct Told {
        ClassFileProblem Kind;
        std::string File;
        std::string Computer;
        bool operator==(const Told&) const = default;
    };
    std::vector<Told> told;
    for (const ClassProblem& problem : data.Problems) {
        told.push_back({problem.Kind, problem.FileName, problem.Computer});
    }
    // The problems come in the order of the file names, capitals before small letters. A file that
    // is no journal is given no computer, though its name would yield one.
    const std::vector<Told> expected{
        {ClassFileProblem::Stale, "PC2-a.trimbola.sqlite3", "PC2"},
        {ClassFileProblem::Newer, "PC3-a.trimbola.sqlite3", "PC3"},
        {ClassFileProblem::Damaged, "PC4-a.trimbola.sqlite3", "PC4"},
        {ClassFileProblem::NoJournal, "notes.sqlite3", ""},
        {ClassFileProblem::NoJournal, "photos.SQLITE3", ""},
    };
    EXPECT_EQ(told, expected);
}

TEST_F(ClassFolderTest, ASnapshotIsStaleOnlyWhileOthersAreNewer) {
    class_.Play(QStringLiteral("PC1-a.trimbola.sqlite3"), "Аня", Lesson(LocalDay{2026, 11, 1}, 9));
    // Thirteen days after the other journal, which is still within the allowance; the 23 days in
    // the test above are not. The age is measured against the other journals, so a folder left
    // alone for weeks tells nothing.
    class_.Play(QStringLiteral("PC2-a.trimbola.sqlite3"), "Boris",
                Lesson(LocalDay{2026, 11, 14}, 9));
    EXPECT_TRUE(class_.Load().Problems.empty());
}

TEST_F(ClassFolderTest, ReadsAJournalCopiedWithItsLogWholeAndLeavesNothingBehind) {
    class_.Play(QStringLiteral("PC1-a.trimbola.sqlite3"), "Аня", Lesson(Monday, 9));
    class_.CopyLive(QStringLiteral("journal.sqlite3"), "Аня", Lesson(Today, 9));
    const QMap<QString, QByteArray> before = class_.Checksums();
    // Without the log there would be nothing to copy, and the checks below would pass without
    // testing it.
    ASSERT_TRUE(before.contains(QStringLiteral("journal.sqlite3-wal")));
    const QTemporaryDir temporary;
    ClassData data;
    {
        // The copy needed to read the log goes to a folder of the test's own, where leftovers can
        // be seen. The block ends the redirection right after the reading.
        const TemporaryFolderAs copies(temporary.path());
        data = class_.Load();
    }
    // Seven from the plain journal and seven that are in the log only.
    EXPECT_EQ(AnswersOf(data, "Аня"), 14U);
    EXPECT_TRUE(data.Problems.empty());
    // Reading in place could change the log or leave files beside the journal; the checksums cover
    // both.
    EXPECT_EQ(class_.Checksums(), before);
    EXPECT_TRUE(QDir(temporary.path()).isEmpty());
}

// The trainer writing into the class folder itself, its connection open throughout.
TEST_F(ClassFolderTest, ReadsALiveJournalInTheFolderWhole) {
    const QString live = class_.File(QStringLiteral("journal.sqlite3"));
    // The connection must stay open to the end of the test, because SQLite folds the log into the
    // file and removes it when the last connection closes.
    const auto journal = Journal::Open(live.toStdString(), JournalAccess::Record);
    const auto run = journal->StartRun({At(Today, 9, 0), "Аня", 1});
    ASSERT_TRUE(run);
    AnswerRecord answer = Right(At(Today, 9, 1), 2, 2, "4");
    // Play is not used here, so the answer has to be given its run and its player by hand.
    answer.Run = *run;
    answer.Player = "Аня";
    ASSERT_TRUE(journal->RecordAnswer(answer));
    const QMap<QString, QByteArray> before = class_.Checksums();
    ASSERT_TRUE(before.contains(QStringLiteral("journal.sqlite3-wal")));
    const ClassData data = class_.Load();
    // The file and its log are unchanged although a writer still holds them open.
    EXPECT_EQ(class_.Checksums(), before);
    ASSERT_EQ(data.Players, std::vector<std::string>{"Аня"});
    EXPECT_EQ(AnswersOf(data, "Аня"), 1U);
    EXPECT_TRUE(data.Problems.empty());
}

// A file that outlasts its time is stopped and named; the others are read in full.
TEST_F(ClassFolderTest, StopsAFileThatTakesLongerThanItsBudget) {
    // Rows enough that the reading's statements run long enough to be looked after.
    std::vector<AnswerRecord> answers;
    // 3000 answers one second apart, from 9:00:00 to 9:49:59.
    for (int i = 0; i < 3000; ++i) {
        answers.push_back(Right(At(Today, 9, i / 60, i % 60), 2, 2, "4"));
    }
    class_.Play(QStringLiteral("PC1-a.trimbola.sqlite3"), "Аня", answers);
    ClassReadLimits limits;
    // A budget of zero is used up at once, so the outcome does not hang on the speed of the
    // machine.
    limits.Budget = std::chrono::milliseconds(0);
    ClassProgress progress;
    // The empty argument is a stop token without a source, so only the budget can end the reading.
    const ClassLoad load = LoadClassFolder(class_.FolderPath(), 2, progress, {}, limits);
    ASSERT_TRUE(load.Data);
    ASSERT_EQ(load.Data->Problems.size(), 1U);
    EXPECT_EQ(load.Data->Problems[0].Kind, ClassFileProblem::TooSlow);
    EXPECT_EQ(FileProblemText(load.Data->Problems[0]).toStdString(),
              "PC1-a.trimbola.sqlite3 (компьютер PC1): читается дольше 20 с, чтение прервано.");
    // Nothing read before the stop is kept: the class has no half of a journal in it.
    EXPECT_TRUE(load.Data->Players.empty());
}

// Without a place for the copy the file is read alone, and the log's answers said to be missing.
TEST_F(ClassFolderTest, TellsALogThatCouldNotBeRead) {
    class_.CopyLive(QStringLiteral("journal.sqlite3"), "Аня", Lesson(Today, 9));
    const QMap<QString, QByteArray> before = class_.Checksums();
    const QTemporaryDir temporary;
    ClassData data;
    {
        // Points the temporary files at a folder that does not exist, so the copy of the journal
        // and its log cannot be made.
        const TemporaryFolderAs nowhere(temporary.filePath(QStringLiteral("missing")));
        data = class_.Load();
    }
    ASSERT_EQ(data.Problems.size(), 1U);
    // Told as a log beside the file and not as damage, since the file itself can be read.
    EXPECT_EQ(data.Problems[0].Kind, ClassFileProblem::LogBeside);
    EXPECT_EQ(data.Problems[0].FileName, "journal.sqlite3");
    EXPECT_EQ(class_.Checksums(), before);
}

// The file alone, copied while its tables were only in the log.
TEST_F(ClassFolderTest, TellsACopyWithoutItsLog) {
    class_.CopyLive(QStringLiteral("PC5-a.trimbola.sqlite3"), "Аня", Lesson(Today, 9));
    // What is left has no tables, as they were in the log only.
    ASSERT_TRUE(QFile::remove(class_.File(QStringLiteral("PC5-a.trimbola.sqlite3-wal"))));
    const ClassData data = class_.Load();
    ASSERT_EQ(data.Problems.size(), 1U);
    // Told apart from a file that is no journal, so the teacher learns which file to copy as well.
    EXPECT_EQ(data.Problems[0].Kind, ClassFileProblem::LacksLog);
    EXPECT_EQ(FileProblemText(data.Problems[0]),
              QStringLiteral("PC5-a.trimbola.sqlite3 (компьютер PC5): копия без файла "
                             "PC5-a.trimbola.sqlite3-wal, ответов в ней нет."));
    // Reading must not create a new log or other file beside the copy.
    EXPECT_EQ(class_.Checksums().keys(), QStringList{QStringLiteral("PC5-a.trimbola.sqlite3")});
}

TEST_F(ClassFolderTest, ExportsEachAnswerWithItsComputer) {
    // No computer is given for this run, so the column falls back on the file's name and shows
    // KAB-7.
    class_.Play(QStringLiteral("KAB-7-school.trimbola.sqlite3"), "Аня",
                {Right(At(Today, 9, 0), 2, 2, "4")});
    // The computer recorded in the run goes before the one in the file's name. It follows the
    // rules for cells: the leading = gets an apostrophe here, and the semicolon in PC;2 brings
    // quotes.
    class_.Play(QStringLiteral("ноут-school.trimbola.sqlite3"), "Boris",
                {Right(At(Today, 8, 0), 3, 3, "6")}, "=cmd|' /C calc'!A0");
    class_.Play(QStringLiteral("ноут-school.trimbola.sqlite3"), "Аня",
                {Right(At(Today, 10, 0), 1, 1, "2")}, "PC;2");
    const ClassData data = class_.Load();
    // The rows are in order of time, 8:00, 9:00 and 10:00, across both files and both players.
    EXPECT_EQ(Csv(data),
              "\xEF\xBB\xBF"
              "Время;Игрок;Язык;Пример;Ответ;Итог;Секунд;Компьютер\r\n"
              "2026-12-24T08:00:00+03:00;Boris;Немецкий;3 + 3;6;Правильно;2,0;'=cmd|' /C "
              "calc'!A0\r\n"
              "2026-12-24T09:00:00+03:00;Аня;Немецкий;2 + 2;4;Правильно;2,0;KAB-7\r\n"
              "2026-12-24T10:00:00+03:00;Аня;Немецкий;1 + 1;2;Правильно;2,0;\"PC;2\"\r\n");
    AnswerFilter anya;
    anya.Player = "Аня";
    // Half past nine lies between her two answers, so only the one at 10:00 passes.
    anya.FromUtcMs = At(Today, 9, 30).UtcMs;
    const std::string one = Csv(data, anya);
    // The header and the one answer.
    EXPECT_EQ(std::count(one.begin(), one.end(), '\n'), 2);
    EXPECT_NE(one.find("1 + 1"), std::string::npos);
}

TEST_F(ClassFolderTest, AFolderThatCannotBeListedIsTold) {
    ClassProgress progress;
    // A folder that does not exist gives no data and an error text, unlike an empty folder, which
    // could be read.
    const ClassLoad load = LoadClassFolder(class_.FolderPath() / "нет такой", 2, progress, {});
    EXPECT_FALSE(load.Data);
    EXPECT_FALSE(load.Error.empty());
}

TEST_F(ClassFolderTest, StopsWhenAsked) {
    class_.Play(QStringLiteral("PC1-a.trimbola.sqlite3"), "Аня", Lesson(Today, 9));
    std::stop_source stop;
    // Asked before the reading starts, so the result does not depend on timing. A stopped reading
    // gives no data at all, even though the journal here could be read.
    stop.request_stop();
    ClassProgress progress;
    EXPECT_FALSE(LoadClassFolder(class_.FolderPath(), 2, progress, stop.get_token()).Data);
}

} // namespace
