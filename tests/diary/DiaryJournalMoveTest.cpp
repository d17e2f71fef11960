// SPDX-License-Identifier: GPL-3.0-or-later
// The diary left open while the trainer moves the journal an earlier version kept in the
// roaming folder to the local one (Windows; elsewhere the two places are one).
#include "platform/JournalPath.h"
#include "tests/diary/DiaryFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTest>

namespace {

constexpr LocalDay Dec24{2026, 12, 24};

class DiaryJournalMoveTest : public DiaryFixture {
protected:
    void SetUp() override {
        roaming_ = RoamingJournalPath();
        local_ = LocalJournalPath();
        if (roaming_ == local_) {
            GTEST_SKIP() << "one place for the journal on this platform";
        }
        RemoveFolders();
        QDir().mkpath(QFileInfo(roaming_).path());
        QDir().mkpath(QFileInfo(local_).path()); // as the trainer makes it before the move
        RecordIn(roaming_, 3);
        ASSERT_EQ(JournalFilePath(), roaming_);
    }
    void TearDown() override { RemoveFolders(); }

    void RemoveFolders() const {
        for (const QString& path : {roaming_, local_}) {
            QDir(QFileInfo(path).path()).removeRecursively();
        }
    }

    // A run of right answers, as the trainer records them.
    static void RecordIn(const QString& path, int answers) {
        const auto journal = Journal::Open(path.toStdString(), JournalAccess::Record);
        ASSERT_EQ(journal->State(), JournalState::Ready) << journal->Message();
        const auto run = journal->StartRun({At(Dec24, 9, 0), "Маша", 1});
        ASSERT_TRUE(run.has_value());
        for (int i = 0; i < answers; ++i) {
            AnswerRecord answer = ::Answer(At(Dec24, 9, 1, i), JournalOutcome::Correct);
            answer.Run = *run;
            ASSERT_TRUE(journal->RecordAnswer(answer));
        }
    }

    QString ProblemLine() const {
        return Find<QLabel>("problemLine")->text().remove(QChar(0x200B));
    }
    bool ProblemLineShown() const { return !Find<QLabel>("problemLine")->isHidden(); }

    QString roaming_;
    QString local_;
};

// The diary holds the old file only while it reads it: the move renames it, and the diary goes
// on with the local journal and what the trainer adds there.
TEST_F(DiaryJournalMoveTest, TheMoveRenamesTheOldFileAndTheDiaryReadsTheNewPlace) {
    settings_.Write({TestSettings::Text(QStringLiteral("Player"), QStringLiteral("Маша"))});
    OpenWindow(false, JournalFilePath());
    ASSERT_EQ(Cell("daysTable", 0, 1), QStringLiteral("3"));
    QTest::qWait(DiaryWindow::PollMs + 300); // the diary has polled the old file since

    const JournalMove move = MoveRoamingJournal();
    EXPECT_TRUE(move.Moved) << move.Message;
    EXPECT_FALSE(QFileInfo::exists(roaming_));
    RecordIn(local_, 2);

    EXPECT_TRUE(WaitFor([this] { return Window().JournalPath() == local_; }));
    EXPECT_TRUE(WaitFor([this] { return Cell("daysTable", 0, 1) == QStringLiteral("5"); }));
    EXPECT_FALSE(ProblemLineShown()) << ProblemLine().toStdString();
}

// Another program holds the old file, so the move cannot rename it: the diary reads the new
// place and says why the old file is still there, until the trainer's next start renames it.
TEST_F(DiaryJournalMoveTest, AnOldFileThatCannotBeRenamedIsToldInTheProblemLine) {
    settings_.Write({TestSettings::Text(QStringLiteral("Player"), QStringLiteral("Маша"))});
    OpenWindow(false, JournalFilePath());
    QFile holder(roaming_);
    ASSERT_TRUE(holder.open(QIODevice::ReadOnly));
    const JournalMove held = MoveRoamingJournal();
    if (held.Moved) {
        GTEST_SKIP() << "this file system renames a file another program has open";
    }
    EXPECT_FALSE(held.Message.empty());

    EXPECT_TRUE(WaitFor([this] { return Window().JournalPath() == local_; }));
    EXPECT_TRUE(WaitFor([this] { return ProblemLineShown(); }));
    EXPECT_TRUE(ProblemLine().contains(QDir::toNativeSeparators(roaming_)))
        << ProblemLine().toStdString();
    EXPECT_TRUE(ProblemLine().contains(QStringLiteral("не удалось переименовать")));
    EXPECT_EQ(Cell("daysTable", 0, 1), QStringLiteral("3"));

    holder.close();
    const JournalMove next = MoveRoamingJournal(); // the trainer's next start
    EXPECT_TRUE(next.Moved) << next.Message;
    EXPECT_TRUE(WaitFor([this] { return !ProblemLineShown(); })) << ProblemLine().toStdString();
}

} // namespace
