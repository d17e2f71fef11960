// SPDX-License-Identifier: GPL-3.0-or-later
// What the real main window leaves in the journal, and how it plays on when the journal fails.
#include "journal/Journal.h"
#include "journal/JournalCheck.h"
#include "journal/SnapshotName.h"
#include "platform/AccountName.h"
#include "platform/JournalPath.h"
#include "platform/SnapshotState.h"
#include "quiz/Vocabulary.h"
#include "tests/journal/DamagedJournals.h"
#include "tests/journal/JournalFiles.h"
#include "tests/journal/SameExercise.h"
#include "tests/ui/MainWindowFixture.h"
#include "tests/ui/ModalBoxes.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <functional>

#ifndef _WIN32
#include <sys/mount.h>
#endif

namespace {

// The journal of the test's own: natively in the test's XDG_DATA_HOME; under Wine in the
// throw-away prefix's application data folder, emptied before and after.
class MainWindowJournalTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        path_ = JournalFilePath();
        RemoveJournalFolder();
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        RemoveJournalFolder();
    }

    void RemoveJournalFolder() const {
        for (const QString& path : {path_, RoamingJournalPath()}) {
            const QFileInfo folder(QFileInfo(path).path());
            if (folder.isDir()) {
                QDir(folder.filePath()).removeRecursively();
            } else {
                QFile::remove(folder.filePath());
            }
        }
    }

    std::unique_ptr<Journal> Read() const {
        auto journal = Journal::Open(path_.toStdString(), JournalAccess::Read);
        EXPECT_EQ(journal->State(), JournalState::Ready) << journal->Message();
        return journal;
    }

    // The window's end is the run's end.
    void Stop() {
        form_->close();
        form_.reset();
    }

    // An exercise as the journal should hold it, taken from the question in view.
    static AnswerRecord Expected(const QString& typed, JournalOutcome outcome, int wrongBefore) {
        AnswerRecord answer;
        answer.Language = ProgramQuiz.CurrentLanguage;
        // NOLINTNEXTLINE(bugprone-signed-char-misuse): a number from 0 to 19
        answer.Asked.FirstOperand = ProgramQuiz.FirstOperand;
        answer.Asked.SecondMagnitude = std::abs(ProgramQuiz.SecondOperand);
        answer.Asked.Addition = ProgramQuiz.IsAddition();
        answer.Typed = QString(typed).remove(QLatin1Char(' ')).toUpper().toStdString();
        answer.Outcome = outcome;
        answer.WrongBefore = wrongBefore;
        return answer;
    }

    QString path_;
};

std::int64_t NowMs() {
    return QDateTime::currentMSecsSinceEpoch();
}

const QString NoDelay = TestSettings::Dword(QStringLiteral("Delay"), 0);

// Calls back each time the widget is painted, before it paints.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget* widget, std::function<void()> painted) : painted_(std::move(painted)) {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> painted_;
};

} // namespace

TEST_F(MainWindowJournalTest, AScriptedRoundLandsWithEveryField) {
    const std::int64_t before = NowMs();
    Start({NoDelay, TestSettings::Text(QStringLiteral("Player"), QStringLiteral("Маша Петрова"))});
    AskSeeded(7);
    std::vector<AnswerRecord> expected;
    // Not understood, then wrong, then right at the second try, each timed from the one before.
    expected.push_back(Expected(QStringLiteral("a b"), JournalOutcome::NotUnderstood, 0));
    QTest::qWait(60);
    Answer(QStringLiteral("a b"));
    expected.push_back(Expected(WrongAnswer(), JournalOutcome::TryAgain, 0));
    Answer(WrongAnswer());
    const QString spaced = RightAnswer().split(QString()).join(QLatin1Char(' '));
    expected.push_back(Expected(spaced, JournalOutcome::Correct, 1));
    QTest::qWait(60);
    Answer(spaced);
    // Right at the first try.
    expected.push_back(Expected(RightAnswer(), JournalOutcome::Correct, 0));
    Answer(RightAnswer());
    // Wrong twice: revealed.
    expected.push_back(Expected(WrongAnswer(), JournalOutcome::TryAgain, 0));
    Answer(WrongAnswer());
    expected.push_back(Expected(WrongAnswer(), JournalOutcome::Reveal, 1));
    Answer(WrongAnswer());
    QTest::mouseClick(NextBtn(), Qt::LeftButton);
    // The stop word is no answer.
    const std::string stop(StopWord(ProgramQuiz.CurrentLanguage).value_or(""));
    Answer(QString::fromStdString(stop));
    Stop();
    const std::int64_t after = NowMs();

    const auto journal = Read();
    const std::vector<AnswerRecord> answers = journal->Answers({});
    ASSERT_EQ(answers.size(), expected.size());
    const std::vector<RunRecord> runs = journal->Runs({});
    ASSERT_EQ(runs.size(), 1U);
    const auto offset = QDateTime::currentDateTime().offsetFromUtc();
    for (std::size_t i = 0; i < answers.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectSameExercise(answers[i], expected[i]);
        EXPECT_EQ(answers[i].Player, "Маша Петрова");
        EXPECT_EQ(answers[i].Run, runs[0].Id);
        EXPECT_GE(answers[i].Time.UtcMs, before);
        EXPECT_LE(answers[i].Time.UtcMs, after);
        EXPECT_EQ(answers[i].Time.OffsetSeconds, offset);
        EXPECT_GE(answers[i].ThinkMs, 0);
    }
    EXPECT_GE(answers[0].ThinkMs, 60) << "from the question appearing";
    EXPECT_GE(answers[2].ThinkMs, 60) << "from the try before";
    EXPECT_LT(answers[1].ThinkMs, answers[0].ThinkMs) << "from the try before, not the question";
    EXPECT_EQ(runs[0].Player, "Маша Петрова");
    EXPECT_EQ(runs[0].Computer, ComputerName());
    EXPECT_EQ(answers[0].Computer, ComputerName());
    EXPECT_GE(runs[0].Start.UtcMs, before);
    EXPECT_LE(runs[0].Start.UtcMs, answers[0].Time.UtcMs);
    EXPECT_GE(runs[0].End.UtcMs, answers.back().Time.UtcMs);
    EXPECT_LE(runs[0].End.UtcMs, after);
}

// A kill or a power cut in the pause after a praise loses nothing the child has seen judged:
// every answer so far is in the journal while that pause runs.
TEST_F(MainWindowJournalTest, ARightAnswerIsInTheJournalWhileItsPauseRuns) {
    Start({TestSettings::Dword(QStringLiteral("Delay"), 1)});
    Answer(WrongAnswer());
    std::size_t during = 0;
    const PauseWatch watch(form_.get(), [&] {
        EXPECT_EQ(Label("Label1")->text(), QStringLiteral("Правильно"));
        EXPECT_FALSE(Answ()->isEnabled());
        const std::vector<AnswerRecord> answers = Read()->Answers({});
        during = answers.size();
        if (!answers.empty()) {
            EXPECT_EQ(answers.back().Outcome, JournalOutcome::Correct);
        }
    });
    Answer(RightAnswer());
    ASSERT_TRUE(watch.Looked());
    EXPECT_EQ(during, 2U);
}

// Another program holding the journal's write lock keeps the answer waiting up to the busy
// timeout; the pause after the praise, counted from its paint, takes that wait into it.
TEST_F(MainWindowJournalTest, ThePauseAfterAPraiseKeepsItsLengthWhileTheJournalIsLocked) {
    Start({TestSettings::Dword(QStringLiteral("Delay"), 1)});
    Answer(WrongAnswer());
    QTest::qWait(20);
    ASSERT_TRUE(QFileInfo::exists(path_));
    RawDatabase holder(path_.toStdString());
    holder.Execute("BEGIN IMMEDIATE");
    QLabel* verdict = Label("Label1");
    QElapsedTimer sincePraise;
    const PaintWatch praise(verdict, [&] {
        if (!sincePraise.isValid() && verdict->text() == QStringLiteral("Правильно")) {
            sincePraise.start();
        }
    });
    Answer(RightAnswer()); // back once the next question is asked
    const qint64 pausedMs = sincePraise.elapsed();
    holder.Execute("COMMIT");
    ASSERT_TRUE(sincePraise.isValid());
    EXPECT_TRUE(verdict->text().isEmpty());
    EXPECT_GE(pausedMs, 1000);
    EXPECT_LE(pausedMs, 1020);
}

TEST_F(MainWindowJournalTest, EachStartIsARunOfItsOwn) {
    for (int run = 0; run < 2; ++run) {
        Start({NoDelay});
        for (int i = 0; i <= run; ++i) {
            Answer(RightAnswer());
        }
        Stop();
    }
    const auto journal = Read();
    const std::vector<RunRecord> runs = journal->Runs({});
    ASSERT_EQ(runs.size(), 2U);
    const std::vector<AnswerRecord> answers = journal->Answers({});
    ASSERT_EQ(answers.size(), 3U);
    EXPECT_EQ(answers[0].Run, runs[0].Id);
    EXPECT_EQ(answers[1].Run, runs[1].Id);
    EXPECT_EQ(answers[2].Run, runs[1].Id);
}

TEST_F(MainWindowJournalTest, ThePlayerIsTheAccountWhenThereIsNoName) {
    ASSERT_FALSE(AccountName().empty());
    for (const QStringList& values :
         {QStringList{NoDelay},
          QStringList{NoDelay, TestSettings::Text(QStringLiteral("Player"), {})},
          QStringList{NoDelay, TestSettings::Dword(QStringLiteral("Player"), 5)}}) {
        Start(values);
        Answer(RightAnswer());
        Stop();
    }
    const auto journal = Read();
    EXPECT_EQ(journal->Players(), std::vector<std::string>{AccountName()});
    EXPECT_EQ(journal->Answers({}).size(), 3U);
}

TEST_F(MainWindowJournalTest, JournalZeroOpensAndWritesNothing) {
    Start({NoDelay, TestSettings::Dword(QStringLiteral("Journal"), 0)});
    Answer(WrongAnswer());
    Answer(RightAnswer());
    Stop();
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(path_).path()));
}

// A file that is no journal is kept under a new name; the child notices nothing.
TEST_F(MainWindowJournalTest, AForeignFileIsSetAsideAndANewJournalRecords) {
    QByteArray random(qsizetype{32} * 1024, '\0');
    QRandomGenerator generator(5);
    for (char& byte : random) {
        byte = static_cast<char>(generator.bounded(256));
    }
    const QByteArray text = QStringLiteral("Список покупок:\nмолоко\n").toUtf8();
    for (const QByteArray& bytes : {random, text}) {
        RemoveJournalFolder();
        QDir().mkpath(QFileInfo(path_).path());
        QFile file(path_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();

        const ModalBoxes boxes;
        Start({NoDelay});
        Answer(WrongAnswer());
        EXPECT_EQ(Label("Label1")->text(), QStringLiteral("Попробуй еще раз"));
        Stop();
        EXPECT_TRUE(boxes.Boxes().empty());

        const QStringList aside = QDir(QFileInfo(path_).path())
                                      .entryList({QStringLiteral("journal.set-aside-*.sqlite3")});
        ASSERT_EQ(aside.size(), 1);
        QFile kept(QFileInfo(path_).path() + QLatin1Char('/') + aside[0]);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), bytes);
        EXPECT_EQ(Read()->Answers({}).size(), 1U);
    }
}

// The diary open while the child plays: the trainer ends first, and the file alone, copied to
// a stick, holds every answer.
TEST_F(MainWindowJournalTest, TheFileAloneHoldsEveryAnswerWithTheDiaryOpen) {
    Start({NoDelay});
    Answer(RightAnswer());
    QTest::qWait(10); // written once the window has painted
    const auto diary = Read();
    ASSERT_EQ(diary->Answers({}).size(), 1U);
    for (int i = 0; i < 23; ++i) {
        Answer(i % 3 == 0 ? WrongAnswer() : RightAnswer());
    }
    Stop();
    EXPECT_EQ(diary->Answers({}).size(), 24U);
    const QTemporaryDir stick;
    const QString copy = stick.filePath(QStringLiteral("journal.sqlite3"));
    ASSERT_TRUE(QFile::copy(path_, copy));
    const auto journal = Journal::Open(copy.toStdString(), JournalAccess::Immutable);
    ASSERT_EQ(journal->State(), JournalState::Ready) << journal->Message();
    EXPECT_EQ(journal->Answers({}).size(), 24U);
    EXPECT_EQ(QDir(stick.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("journal.sqlite3")});
}

// One page of the answers' table overwritten: the file is set aside (on Windows too, where a
// file that a statement still holds cannot be renamed) and the run goes on in a new journal.
TEST_F(MainWindowJournalTest, AJournalDamagedInsideIsSetAsideAndTheRunGoesOnInANewOne) {
    QDir().mkpath(QFileInfo(path_).path());
    WriteJournal(path_.toStdString(), 44);
    OverwritePage(path_.toStdString(), "answers");
    const ModalBoxes boxes;
    Start({NoDelay});
    Answer(WrongAnswer());
    Answer(RightAnswer());
    EXPECT_EQ(Label("AllAnswer")->text(), QStringLiteral("Всего ответов:  1"));
    Stop();
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(QDir(QFileInfo(path_).path())
                  .entryList({QStringLiteral("journal.set-aside-*.sqlite3")})
                  .size(),
              1);
    const auto journal = Read();
    EXPECT_EQ(journal->Answers({}).size(), 2U);
    EXPECT_EQ(journal->Runs({}).size(), 1U);
}

// Every statement works on a journal whose index misses an answer, and what is read through
// the index misses it: the trainer looks after the first paint, and the child notices nothing.
TEST_F(MainWindowJournalTest, AJournalWithABrokenIndexIsSetAsideAndANewJournalRecords) {
    QDir().mkpath(QFileInfo(path_).path());
    WriteJournal(path_.toStdString(), 44);
    BreakIndex(path_.toStdString());
    const auto setAside = [this] {
        return QDir(QFileInfo(path_).path())
            .entryList({QStringLiteral("journal.set-aside-*.sqlite3")});
    };
    const ModalBoxes boxes;
    Start({NoDelay});
    Answer(WrongAnswer());
    EXPECT_EQ(Label("Label1")->text(), QStringLiteral("Попробуй еще раз"));
    for (int i = 0; i < 500 && setAside().isEmpty(); ++i) {
        QTest::qWait(10);
    }
    Answer(RightAnswer());
    Stop();
    EXPECT_TRUE(boxes.Boxes().empty());
    ASSERT_EQ(setAside().size(), 1);
    const std::atomic<bool> goOn{false};
    EXPECT_TRUE(FindJournalDamage(
        (QFileInfo(path_).path() + QLatin1Char('/') + setAside()[0]).toStdString(), goOn));
    EXPECT_EQ(FindJournalDamage(path_.toStdString(), goOn), std::nullopt);
    const auto journal = Read();
    EXPECT_GE(journal->Answers({}).size(), 1U) << "the answer after the look at least";
    EXPECT_EQ(journal->Runs({}).size(), 1U);
}

// Tests run as root, which ignores permission bits: these are the refusals that remain.
TEST_F(MainWindowJournalTest, AJournalThatCannotBeMadeLeavesThePlayAsItIs) {
    const QString folder = QFileInfo(path_).path();
    const auto directoryInPlace = [&] { QDir().mkpath(path_); };
    const auto fileForFolder = [&] {
        QDir().mkpath(QFileInfo(folder).path());
        QFile file(folder);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    for (const auto& plant :
         {std::function<void()>(directoryInPlace), std::function<void()>(fileForFolder)}) {
        RemoveJournalFolder();
        plant();
        const ModalBoxes boxes;
        Start({NoDelay});
        Answer(WrongAnswer());
        EXPECT_EQ(Label("Label1")->text(), QStringLiteral("Попробуй еще раз"));
        Answer(RightAnswer());
        EXPECT_EQ(Label("AllAnswer")->text(), QStringLiteral("Всего ответов:  1"));
        Stop();
        EXPECT_TRUE(boxes.Boxes().empty());
    }
    EXPECT_TRUE(QFileInfo(folder).isFile());
}

TEST_F(MainWindowJournalTest, AFullDiskLeavesThePlayAsItIs) {
#ifdef _WIN32
    GTEST_SKIP() << "a full disk is made with a small tmpfs, which Windows has not";
#else
    const QString folder = QFileInfo(path_).path();
    QDir().mkpath(folder);
    const QByteArray mountPoint = QFile::encodeName(folder);
    if (::mount("trimbola-full", mountPoint.constData(), "tmpfs", 0, "size=512k") != 0) {
        GTEST_SKIP() << "cannot mount a small tmpfs here (needs root and mount rights): "
                     << std::strerror(errno);
    }
    const auto unmount = qScopeGuard([&] { ::umount2(mountPoint.constData(), MNT_DETACH); });
    const ModalBoxes boxes;
    Start({NoDelay});
    Answer(RightAnswer());
    QTest::qWait(10); // written once the window has painted
    // The disk fills up while the child plays.
    QFile filler(folder + QStringLiteral("/filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    const QByteArray block(1024, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    for (int i = 0; i < 50; ++i) {
        Answer(RightAnswer());
    }
    EXPECT_EQ(Label("AllAnswer")->text(), QStringLiteral("Всего ответов:  51"));
    Stop();
    EXPECT_TRUE(boxes.Boxes().empty());
    filler.remove();
    EXPECT_GE(Read()->Answers({}).size(), 1U) << "what was written before stays";
#endif
}

// On Windows the journal of an earlier trainer is in the roaming folder, which schools put on
// a server: the first start moves it into the local one, whole, and keeps the old file.
TEST_F(MainWindowJournalTest, TheRoamingJournalMovesOnceIntoTheLocalFolder) {
    const QString roaming = RoamingJournalPath();
    if (roaming == LocalJournalPath()) {
        GTEST_SKIP() << "one place for the journal on this platform";
    }
    QDir().mkpath(QFileInfo(roaming).path());
    {
        const auto old = Journal::Open(roaming.toStdString(), JournalAccess::Record);
        const auto run = old->StartRun({{1000, 0}, "Аня", 3});
        for (int i = 0; i < 30; ++i) {
            AnswerRecord answer;
            answer.Run = *run;
            answer.Player = "Аня";
            answer.Language = 3; // a row the reader takes needs a known language
            answer.Time = {2000 + i, 0};
            answer.Typed = "12";
            answer.Outcome = JournalOutcome::Correct;
            ASSERT_TRUE(old->RecordAnswer(answer));
        }
    }
    EXPECT_EQ(JournalFilePath(), roaming); // the diary reads it there until it has moved
    const auto moved = [&] {
        return QDir(QFileInfo(roaming).path())
            .entryList({QStringLiteral("journal.moved-*.sqlite3")}, QDir::Files);
    };
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        Start({NoDelay});
        Answer(RightAnswer());
        Stop();
        EXPECT_EQ(JournalFilePath(), LocalJournalPath());
        EXPECT_FALSE(QFileInfo::exists(roaming));
        ASSERT_EQ(moved().size(), 1); // the second start moves nothing
        const auto journal = Read();
        EXPECT_EQ(journal->Answers({}).size(), 30U + start);
    }
    const auto kept = Journal::Open(
        QDir(QFileInfo(roaming).path()).filePath(moved()[0]).toStdString(), JournalAccess::Read);
    EXPECT_EQ(kept->Answers({}).size(), 30U);
}

// Each run ends with a snapshot in the class folder, which the next one replaces; the child
// sees nothing of it.
TEST_F(MainWindowJournalTest, EveryRunEndsWithASnapshotInTheClassFolder) {
    const QTemporaryDir classFolder;
    const QString snapshot =
        QDir(classFolder.path())
            .filePath(QString::fromStdString(SnapshotFileName(ComputerName(), AccountName())));
    for (int run = 1; run <= 2; ++run) {
        Start({NoDelay, TestSettings::Text(QStringLiteral("ClassFolder"),
                                           QDir::toNativeSeparators(classFolder.path()))});
        Answer(RightAnswer());
        Answer(WrongAnswer());
        Stop();
        EXPECT_EQ(ReadSnapshotState(SnapshotStatePath()).State, SnapshotState::Kind::Landed)
            << ReadSnapshotState(SnapshotStatePath()).Message.toStdString();
        EXPECT_EQ(QDir(classFolder.path()).entryList(QDir::Files),
                  QStringList{QFileInfo(snapshot).fileName()});
        const auto copy = Journal::Open(snapshot.toStdString(), JournalAccess::Immutable);
        ASSERT_EQ(copy->State(), JournalState::Ready) << copy->Message();
        EXPECT_EQ(copy->Answers({}).size(), 2U * run);
        EXPECT_EQ(copy->Identity(), Read()->Identity());
    }
}

// A reader can hold the journal past the busy timeout (always possible where it keeps the
// rollback journal, on a network folder): what could not be written goes with the next answer.
TEST_F(MainWindowJournalTest, AnswersTheJournalWasTooBusyForAreWrittenWithTheNext) {
    Start({NoDelay});
    Answer(RightAnswer());
    QTest::qWait(20);
    ASSERT_TRUE(QFileInfo::exists(path_));
    {
        RawDatabase holder(path_.toStdString());
        holder.Execute("BEGIN IMMEDIATE");
        Answer(WrongAnswer());
        QTest::qWait(20);
        Answer(RightAnswer());
        QTest::qWait(20);
        holder.Execute("COMMIT");
    }
    Answer(RightAnswer());
    Stop();
    const std::vector<AnswerRecord> answers = Read()->Answers({});
    ASSERT_EQ(answers.size(), 4U);
    EXPECT_EQ(answers[1].Outcome, JournalOutcome::TryAgain);
    EXPECT_EQ(answers[2].Outcome, JournalOutcome::Correct);
    EXPECT_LT(answers[1].Time.UtcMs, answers[3].Time.UtcMs);
}
