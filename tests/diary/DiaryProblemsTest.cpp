// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/window/DaysModel.h"
#include "tests/diary/DiaryFixture.h"
#include "tests/journal/VersionOneJournal.h"
#include "tests/ui/CaseName.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRandomGenerator>
#include <QTest>

#include <sqlite3.h>

#include <map>

namespace {

// Checks what the diary says when its journal is damaged, foreign, locked, switched off or
// missing, and that looking at it changes no file. Each parameterized case prepares the folder
// through Make, then one shared test reads the visible message lines, works the window and closes
// it. The later tests open a journal copied from another computer, one of them in the first schema
// version. All of them take Contents of the folder before the window opens and compare it after
// the window has closed.
constexpr LocalDay Dec24{2026, 12, 24};

// Creates the file or replaces what it held. A failed ASSERT_TRUE leaves only this function, so
// the calling test carries on with the failure recorded.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// What the folder holds, by name and content; the -shm and -wal files of a reader are left out.
std::map<QString, QByteArray> Contents(const QString& folder) {
    std::map<QString, QByteArray> contents;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files)) {
        // SQLite may make these two for a mere reader of a journal with a write-ahead log, so
        // counting them would report a change where the journal itself has none.
        if (entry.fileName().endsWith(QStringLiteral("-shm")) ||
            entry.fileName().endsWith(QStringLiteral("-wal"))) {
            continue;
        }
        QFile file(entry.filePath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        // Hashes keep the comparison to equal or different, without holding whole databases in
        // memory or printing them on failure.
        contents[entry.fileName()] =
            QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }
    return contents;
}

// Holds a SQLite file locked for writing by another connection, as a long write would.
class Lock {
public:
    // The locking mode is set before the transaction begins: with a write-ahead log, BEGIN
    // EXCLUSIVE by itself would still let readers in.
    explicit Lock(const QString& path) {
        sqlite3_open(path.toUtf8().constData(), &db_);
        sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr,
                     nullptr);
    }
    // Closing the connection rolls the open transaction back and frees the file; nothing was
    // written.
    ~Lock() { sqlite3_close(db_); }
    // A copy would close the same connection a second time.
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    sqlite3* db_ = nullptr;
};

struct ProblemCase {
    std::string Name;
    QString Expected; // a part of the line
    // The word class declares the fixture here, ahead of its definition below, which in turn needs
    // this struct as its parameter type.
    std::function<void(class DiaryProblemsTest&)> Make;
};

// The members are public because the lambdas in ProblemCases, which are not members, call them on
// the fixture.
class DiaryProblemsTest : public DiaryFixture, public testing::WithParamInterface<ProblemCase> {
public:
    // Leaves a sound journal with one answer and the recorder closed, so that a case can then
    // alter or lock the file by itself.
    void MakeJournal() {
        const auto run = StartRun("Маша", At(Dec24, 9, 0));
        Answer(run, At(Dec24, 9, 0), 4, true, 4, "8", 1000, JournalOutcome::Correct);
        CloseRecorder();
    }
    void SetSchemaVersion(int version) {
        sqlite3* db = nullptr;
        sqlite3_open(JournalPath().toUtf8().constData(), &db);
        const std::string pragma = "PRAGMA user_version=" + std::to_string(version);
        sqlite3_exec(db, pragma.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    // Held by the fixture so that the lock outlives Make and lasts while the window is open.
    std::unique_ptr<Lock> lock;
};

TEST_P(DiaryProblemsTest, LineSaysWhatIsWrongAndTheWindowStaysUsable) {
    settings_.Write({TestSettings::Text(QStringLiteral("Player"), QStringLiteral("Маша"))});
    // Runs after the settings are written, so a case can replace them, and before the snapshot, so
    // that its own files belong to the expected state.
    GetParam().Make(*this);
    const auto before = Contents(Folder());
    OpenWindow();

    // The problem line, or the set-aside journal's own line; the paths may break after their
    // separators.
    QString told;
    for (const char* name : {"problemLine", "setAsideLine"}) {
        const auto* line = Find<QLabel>(name);
        // Asks whether the label would show within the window, so a line that is hidden adds
        // nothing to the text.
        if (line->isVisibleTo(&Window())) {
            told += line->text();
        }
    }
    // Zero-width spaces let a long path wrap; with them left in, the folder's path would not be
    // found as one piece.
    told.remove(QChar(0x200B));
    EXPECT_TRUE(told.contains(GetParam().Expected)) << told.toStdString();
    // Whatever the trouble, the user must be told which folder it concerns.
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(Folder()))) << told.toStdString();

    auto* range = Find<QComboBox>("rangeBox");
    range->setFocus();
    // Changing the range has to work even where nothing could be read: the table still gets its
    // seven days.
    QTest::keyClick(range, Qt::Key_Up);
    EXPECT_EQ(Rows("daysTable"), 7);
    Window().close();
    // Does nothing in the cases that took no lock, where the pointer is empty.
    lock.reset();
    EXPECT_EQ(Contents(Folder()), before);
}

// Expected is only a fragment, so the rest of the wording may change freely. Missing does nothing
// in Make, which leaves the folder without a journal.
const ProblemCase ProblemCases[] = {
    {"RandomBytes", QStringLiteral("повреждён"),
     [](DiaryProblemsTest& test) {
         QByteArray bytes(8192, '\0');
         // The fixed seed gives the same bytes in every run, so a failure can be repeated.
         QRandomGenerator generator(7);
         for (char& byte : bytes) {
             byte = char(generator.bounded(256));
         }
         WriteFile(test.JournalPath(), bytes);
     }},
    {"TextFile", QStringLiteral("другой файл"),
     [](DiaryProblemsTest& test) {
         // The list takes 50 bytes in UTF-8, so the file has 10000: it is told apart by its
         // content, not by being too short for a SQLite header.
         WriteFile(test.JournalPath(), QByteArray("Список покупок\nхлеб\nмолоко\n").repeated(200));
     }},
    {"NewerSchema", QStringLiteral("более новой версией"),
     [](DiaryProblemsTest& test) {
         test.MakeJournal();
         // Counted from the version the code knows, so the case stays newer when that number
         // grows.
         test.SetSchemaVersion(Journal::KnownSchemaVersion() + 1);
     }},
    {"Locked", QStringLiteral("занят"),
     [](DiaryProblemsTest& test) {
         test.MakeJournal();
         test.lock = std::make_unique<Lock>(test.JournalPath());
     }},
    {"SetAside", QStringLiteral("journal.set-aside-20261223T101500Z.sqlite3"),
     [](DiaryProblemsTest& test) {
         // The journal made next is sound, so the expected file name can only come from the notice
         // about the file set aside.
         WriteFile(test.Folder() + QStringLiteral("/journal.set-aside-20261223T101500Z.sqlite3"),
                   "not a database");
         test.MakeJournal();
     }},
    {"SwitchedOff", QStringLiteral("Дневник выключен"),
     [](DiaryProblemsTest& test) {
         test.MakeJournal();
         test.settings_.Write({TestSettings::Text(QStringLiteral("Player"), QStringLiteral("Маша")),
                               TestSettings::Dword(QStringLiteral("Journal"), 0)});
     }},
    {"Missing", QStringLiteral("ещё не записал"), [](DiaryProblemsTest& /*test*/) {}},
};
INSTANTIATE_TEST_SUITE_P(Journals, DiaryProblemsTest, testing::ValuesIn(ProblemCases), CaseName());

using DiaryForeignTest = DiaryFixture;

// A copy from another computer: read where it lies, nothing made beside it, said in the title.
TEST_F(DiaryForeignTest, CopyFromAnotherComputerReadInPlace) {
    settings_.Write({TestSettings::Text(QStringLiteral("Player"), QStringLiteral("Маша"))});
    const auto run = StartRun("Маша", At(Dec24, 9, 0));
    Answer(run, At(Dec24, 9, 0), 4, true, 4, "8", 1000, JournalOutcome::Correct);
    // Must come before the rename: when its last connection closes, SQLite moves the log into the
    // main file, and the file alone then holds the answer.
    CloseRecorder();
    const QString copy = Folder() + QStringLiteral("/класс 3Б.sqlite3");
    ASSERT_TRUE(QFile::rename(JournalPath(), copy));
    const auto before = Contents(Folder());

    OpenWindow(true, copy);
    EXPECT_TRUE(Window().windowTitle().contains(
        QStringLiteral("класс 3Б.sqlite3 с другого компьютера, только чтение")));
    EXPECT_EQ(Cell("daysTable", 0, DaysModel::Answers), QStringLiteral("1"));
    EXPECT_TRUE(Find<QLabel>("problemLine")->isHidden());
    Window().close();
    EXPECT_EQ(Contents(Folder()), before);
    // Contents skips the -shm and -wal files, so this listing is what proves that none were left
    // behind.
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files),
              QStringList{QStringLiteral("класс 3Б.sqlite3")});
}

// The second operand is given without a sign, and addition decides the operation: 7, 3, false
// stands for 7 − 3. wrongBefore is the number of wrong tries before this one.
AnswerRecord OldAnswer(std::int64_t run, const std::string& player, Moment time, int first,
                       int second, bool addition, const std::string& typed, JournalOutcome outcome,
                       int wrongBefore = 0) {
    AnswerRecord answer;
    answer.Run = run;
    answer.Time = time;
    answer.Player = player;
    answer.Language = 3;
    answer.Asked.FirstOperand = first;
    answer.Asked.SecondMagnitude = second;
    answer.Asked.Addition = addition;
    answer.Typed = typed;
    answer.ThinkMs = 1500;
    answer.Outcome = outcome;
    answer.WrongBefore = wrongBefore;
    return answer;
}

// A copy made by the trainer of the first schema version: shown whole, and left as it was.
TEST_F(DiaryForeignTest, VersionOneCopyFromAnotherComputerShowsEveryAnswer) {
    settings_.Write({TestSettings::Text(QStringLiteral("Player"), QStringLiteral("Маша"))});
    const QString copy = Folder() + QStringLiteral("/дневник Маши.sqlite3");
    {
        // Lives in its own block, so the old journal is closed before the snapshot is taken and
        // the window opens.
        VersionOneJournal old(copy.toStdString());
        const std::int64_t masha = old.StartRun({At({2026, 12, 22}, 9, 0), "Маша", 3});
        old.RecordAnswer(OldAnswer(masha, "Маша", At({2026, 12, 22}, 9, 0), 4, 4, true, "8",
                                   JournalOutcome::Correct));
        old.RecordAnswer(OldAnswer(masha, "Маша", At({2026, 12, 22}, 9, 1), 5, 6, true, "11",
                                   JournalOutcome::Correct));
        old.EndRun(masha, At({2026, 12, 22}, 9, 10));
        const std::int64_t vova = old.StartRun({At({2026, 12, 23}, 10, 0), "Вова", 3});
        old.RecordAnswer(OldAnswer(vova, "Вова", At({2026, 12, 23}, 10, 0), 1, 0, true, "1",
                                   JournalOutcome::Correct));
        const std::int64_t again = old.StartRun({At(Dec24, 9, 0), "Маша", 3});
        // Dec 24 gets three records for two tasks: 7 − 3 answered with 5, then with 4 after one
        // wrong try, and 2 + 2 answered at once.
        old.RecordAnswer(
            OldAnswer(again, "Маша", At(Dec24, 9, 0), 7, 3, false, "5", JournalOutcome::TryAgain));
        old.RecordAnswer(OldAnswer(again, "Маша", At(Dec24, 9, 1), 7, 3, false, "4",
                                   JournalOutcome::Correct, 1));
        old.RecordAnswer(
            OldAnswer(again, "Маша", At(Dec24, 9, 2), 2, 2, true, "4", JournalOutcome::Correct));
    }
    const auto before = Contents(Folder());

    OpenWindow(true, copy);
    EXPECT_TRUE(Find<QLabel>("problemLine")->isHidden())
        << Find<QLabel>("problemLine")->text().toStdString();
    auto* range = Find<QComboBox>("rangeBox");
    range->setFocus();
    QTest::keyClick(range, Qt::Key_End); // every day since the first answer
    // Dec 22 to Dec 24; the day between has a row although Маша did not play then.
    ASSERT_EQ(Rows("daysTable"), 3);
    // The wrong try and its correction count as one answer, so three records give 2.
    EXPECT_EQ(Cell("daysTable", 0, DaysModel::Answers), QStringLiteral("2"));
    EXPECT_EQ(Cell("daysTable", 2, DaysModel::Answers), QStringLiteral("2"));
    ASSERT_EQ(Rows("missedTable"), 1);
    EXPECT_EQ(Cell("missedTable", 0, 1), QStringLiteral("7 − 3 = 4"));

    auto* player = Find<QComboBox>("playerBox");
    player->setFocus();
    QTest::keyClick(player, Qt::Key_Up);
    ASSERT_EQ(Window().ChosenPlayer(), QStringLiteral("Вова"));
    // The range starts at the chosen player's own first answer: for Вова that is Dec 23, which
    // makes two rows with his answer in the second.
    ASSERT_EQ(Rows("daysTable"), 2);
    EXPECT_EQ(Cell("daysTable", 1, DaysModel::Answers), QStringLiteral("1"));
    Window().close();

    EXPECT_EQ(Contents(Folder()), before);
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files),
              QStringList{QStringLiteral("дневник Маши.sqlite3")});
}

} // namespace
