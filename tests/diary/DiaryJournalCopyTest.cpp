// SPDX-License-Identifier: GPL-3.0-or-later
// Journals the diary cannot read in place without missing answers or writing beside them: it
// reads them through a private copy, and leaves the folder as it was.
#include "diary/window/DaysModel.h"
#include "tests/diary/DiaryFixture.h"
#include "tests/journal/DamagedJournals.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <map>

namespace {

constexpr LocalDay Dec24{2026, 12, 24};
constexpr int Answers = 30;

// Every entry of the folder, by name and content.
std::map<QString, QByteArray> Listing(const QString& folder) {
    std::map<QString, QByteArray> listing;
    for (const QFileInfo& entry :
         QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        QFile file(entry.filePath());
        listing[entry.fileName()] =
            entry.isDir() || !file.open(QIODevice::ReadOnly)
                ? QByteArray("folder")
                : QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }
    return listing;
}

class DiaryJournalCopyTest : public DiaryFixture {
protected:
    // A trainer that plays on: what it wrote is in its log still.
    void Play() {
        settings_.Write({TestSettings::Text(QStringLiteral("Player"), QStringLiteral("Маша"))});
        const auto run = StartRun("Маша", At(Dec24, 9, 0));
        for (int i = 0; i < Answers; ++i) {
            Answer(run, At(Dec24, 9, i), 4, true, 4, "8", 1000, JournalOutcome::Correct);
        }
    }
    // As a stick holds it: the file, and its log when one is given.
    QString CopyToStick(bool withLog) const {
        const QString copy = stick_.filePath(QStringLiteral("journal.sqlite3"));
        EXPECT_TRUE(QFile::copy(JournalPath(), copy));
        if (withLog) {
            EXPECT_TRUE(
                QFile::copy(JournalPath() + QStringLiteral("-wal"), copy + QStringLiteral("-wal")));
        }
        return copy;
    }
    QString AnswersToday() const { return Cell("daysTable", 0, DaysModel::Answers); }
    QString ProblemLine() const { return Find<QLabel>("problemLine")->text(); }

    QTemporaryDir stick_;
};

// A trainer killed, or the diary open while it closed: every answer is in the log beside.
TEST_F(DiaryJournalCopyTest, AJournalFromElsewhereIsReadWithItsLog) {
    Play();
    const QString copy = CopyToStick(true);
    ASSERT_GT(QFileInfo(copy + QStringLiteral("-wal")).size(), 0);
    const auto before = Listing(stick_.path());

    OpenWindow(true, copy);
    ASSERT_TRUE(WaitFor([this] { return AnswersToday() == QString::number(Answers); }))
        << AnswersToday().toStdString() << " " << ProblemLine().toStdString();
    EXPECT_TRUE(Find<QLabel>("problemLine")->isHidden()) << ProblemLine().toStdString();
    Window().close();
    EXPECT_EQ(Listing(stick_.path()), before);
}

TEST_F(DiaryJournalCopyTest, AJournalWithoutItsLogSaysSo) {
    Play();
    const QString copy = CopyToStick(false);
    OpenWindow(true, copy);
    const QString line = ProblemLine();
    EXPECT_TRUE(line.contains(
        QStringLiteral("копия без файла journal.sqlite3-wal: часть ответов может отсутствовать")))
        << line.toStdString();
    EXPECT_FALSE(line.contains(QStringLiteral("не найден"))) << line.toStdString();
    EXPECT_EQ(QDir(stick_.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("journal.sqlite3")});
}

// Root ignores the folder's permission bits: here a folder in the place of the log refuses it.
TEST_F(DiaryJournalCopyTest, AJournalBesideWhichNothingCanBeMadeIsReadFromACopy) {
    Play();
    CloseRecorder();
    ASSERT_TRUE(QDir().mkdir(JournalPath() + QStringLiteral("-wal")));
    const auto before = Listing(Folder());

    OpenWindow();
    ASSERT_TRUE(WaitFor([this] { return AnswersToday() == QString::number(Answers); }))
        << AnswersToday().toStdString() << " " << ProblemLine().toStdString();
    EXPECT_FALSE(ProblemLine().contains(QStringLiteral("не удаётся")))
        << ProblemLine().toStdString();
    Window().close();
    EXPECT_EQ(Listing(Folder()), before);
}

// One page of an index of the answers overwritten: the sqlite3 command still reads them all.
TEST_F(DiaryJournalCopyTest, ADamagedJournalIsShownAsFarAsItReadsAndSaidToBeDamaged) {
    Play();
    CloseRecorder();
    const QString aside = Folder() + QStringLiteral("/journal.set-aside-20261224T101500Z.sqlite3");
    ASSERT_TRUE(QFile::rename(JournalPath(), aside));
    OverwritePage(aside.toStdString(), "answers_by_player_time");

    OpenWindow(true, aside);
    EXPECT_EQ(AnswersToday(), QString::number(Answers));
    EXPECT_TRUE(ProblemLine().contains(QStringLiteral("повреждён"))) << ProblemLine().toStdString();
}

} // namespace
