// SPDX-License-Identifier: GPL-3.0-or-later
// Missed exercises coming back in the real main window, read from the journal it keeps.
#include "journal/Journal.h"
#include "platform/JournalPath.h"
#include "tests/ui/MainWindowFixture.h"
#include "ui/SpokenStatus.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using TS = TestSettings;
using Line = TSpokenStatus::Line;

constexpr std::uint32_t Seed = 11;

// Natively the journal lies in the test's own folder; under Wine in the throw-away prefix's
// application data folder, which is emptied around each round.
class MainWindowRepeatTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        RemoveJournal();
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        RemoveJournal();
    }

    static QString JournalFolder() { return QFileInfo(JournalFilePath()).path(); }
    static void RemoveJournal() { QDir(JournalFolder()).removeRecursively(); }

    QString Said(Line line) const { return form_->findChild<TSpokenStatus*>()->LastSaid(line); }
    QString Shown() const { return Label("Qwet")->text().trimmed(); }

    // Wrong twice, then the continue button, so that the next question is in view.
    void MissAndGoOn() {
        Answer(WrongAnswer());
        Answer(WrongAnswer());
        ASSERT_TRUE(NextBtn()->isVisible());
        QTest::keyClick(NextBtn(), Qt::Key_Return);
    }

    // The seeded question and the three after it, each missed.
    QStringList MissedRound(const QStringList& values) {
        Start(QStringList{TS::Dword("Langwige", 2)} + values);
        AskSeeded(Seed);
        QStringList shown{Shown()};
        for (int i = 0; i < 3; ++i) {
            MissAndGoOn();
            shown.push_back(Shown());
        }
        return shown;
    }
};

TEST_F(MainWindowRepeatTest, AMissComesBackAsTheThirdQuestionAfterIt) {
    const QStringList shown = MissedRound({TS::Dword("Repeat", 1)});
    ASSERT_NE(shown[1], shown[0]);
    ASSERT_NE(shown[2], shown[0]);
    EXPECT_EQ(shown[3], shown[0]);
    EXPECT_TRUE(ProgramQuiz.AskedAgain());
    EXPECT_EQ(Said(Line::Question), shown[0].toLower()); // spoken like any question
    // Judged and counted like any question.
    Answer(RightAnswer());
    EXPECT_EQ(Said(Line::Feedback), QStringLiteral("Правильно"));
    EXPECT_EQ(Label("AllAnswer")->text(), QStringLiteral("Всего ответов:  4"));
    EXPECT_EQ(Label("CorrAnswer")->text(), QStringLiteral("Правильных ответов: 1"));
}

// The journal's clock and the quiz's agree on the local day: yesterday's miss opens today's run.
TEST_F(MainWindowRepeatTest, YesterdaysMissIsTheFirstQuestionToday) {
    {
        ASSERT_TRUE(QDir().mkpath(JournalFolder()));
        const auto journal = Journal::Open(JournalFilePath().toStdString(), JournalAccess::Record);
        const QDateTime yesterday = QDateTime::currentDateTime().addSecs(qint64{-30} * 3600);
        const Moment then{yesterday.toMSecsSinceEpoch(),
                          static_cast<std::int32_t>(yesterday.offsetFromUtc())};
        const auto run = journal->StartRun({then, "Аня", 2});
        ASSERT_TRUE(run) << journal->Message();
        AnswerRecord miss;
        miss.Run = *run;
        miss.Time = then;
        miss.Player = "Аня";
        miss.Language = 2;
        miss.Asked.FirstOperand = 13;
        miss.Asked.SecondMagnitude = 9;
        miss.Outcome = JournalOutcome::TryAgain;
        ASSERT_TRUE(journal->RecordAnswer(miss)) << journal->Message();
    }
    Start({TS::Dword("Langwige", 2), TS::Dword("Repeat", 1), TS::Text("Player", "Аня")});
    EXPECT_EQ(Shown(), QStringLiteral("THIRTEEN minus NINE is"));
    EXPECT_TRUE(ProgramQuiz.AskedAgain());
}

// The same round with the mode off, or without a journal to read, is the plain draw.
TEST_F(MainWindowRepeatTest, OffOrWithoutAJournalNothingComesBack) {
    enum class InPlace { Nothing, Folder, Garbage };
    const struct {
        const char* what = nullptr;
        QStringList values;
        InPlace inPlace = InPlace::Nothing;
    } cases[] = {
        {"Repeat 0", {TS::Dword("Repeat", 0)}, InPlace::Nothing},
        {"journal off", {TS::Dword("Repeat", 1), TS::Dword("Journal", 0)}, InPlace::Nothing},
        {"a folder in the journal's place", {TS::Dword("Repeat", 1)}, InPlace::Folder},
        {"a damaged journal", {TS::Dword("Repeat", 1)}, InPlace::Garbage},
    };
    const QStringList plain = MissedRound({});
    ASSERT_NE(plain[3], plain[0]);
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        ASSERT_TRUE(
            QDir().mkpath(c.inPlace == InPlace::Folder ? JournalFilePath() : JournalFolder()));
        if (c.inPlace == InPlace::Garbage) {
            QFile garbage(JournalFilePath());
            ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
            garbage.write(QByteArray(8192, '\x5a'));
        }
        EXPECT_EQ(MissedRound(c.values), plain) << c.what;
        EXPECT_FALSE(ProgramQuiz.AskedAgain()) << c.what;
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.what;
    }
}

} // namespace
