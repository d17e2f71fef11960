// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/CaseName.h"
#include "tests/ui/MainWindowFixture.h"
#include "tests/ui/ModalBoxes.h"

#include <QDir>
#include <QFile>

namespace {

struct StopCase {
    const char* Name;
    std::uint32_t Langwige;
    const char* Typed;
    bool Closes;
};

class StopWordTest : public MainWindowTest, public testing::WithParamInterface<StopCase> {};

TEST_P(StopWordTest, OnlyTheLanguagesOwnStopWordClosesTheWindow) {
    Start({TestSettings::Dword(QStringLiteral("Langwige"), GetParam().Langwige)});
    Answer(QString::fromUtf8(GetParam().Typed));
    EXPECT_EQ(form_->isVisible(), !GetParam().Closes);
    if (!GetParam().Closes) {
        EXPECT_EQ(Label("Label1")->text(), QStringLiteral("Не понял"));
    }
}

INSTANTIATE_TEST_SUITE_P(Words, StopWordTest,
                         testing::Values(StopCase{"German", 1, "halt", true},
                                         StopCase{"English", 2, "stop", true},
                                         StopCase{"Russian", 3, "стоп", true},
                                         StopCase{"EnglishHalf", 2, "S T", false},
                                         StopCase{"EnglishGerman", 2, "halt", false},
                                         StopCase{"RussianEnglish", 3, "STOP", false},
                                         StopCase{"GermanRussian", 1, "стоп", false},
                                         StopCase{"NoLanguage", 0, "stop", false}),
                         CaseName());

QString Quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QStringList PrizeSettings(const QString& program, bool enabled) {
    return {TestSettings::Dword(QStringLiteral("CheckPrise"), enabled ? 1 : 0),
            TestSettings::Dword(QStringLiteral("GoodAnswer"), 3),
            TestSettings::Text(QStringLiteral("Prise"), program),
            TestSettings::Dword(QStringLiteral("Delay"), 0)};
}

TEST_F(MainWindowTest, PrizeProgramStartsAfterTheGoalAndTheTrainerCloses) {
    const QString marker = QDir(settings_.Folder()).filePath(QStringLiteral("prize ran"));
    const QString program = Quoted(QStringLiteral(PRIZE_RECORDER)) + QLatin1Char(' ') +
                            Quoted(marker) + QStringLiteral(" \"two words\" $HOME;x");
    const ModalBoxes boxes;
    Start(PrizeSettings(program, true));
    Answer(RightAnswer());
    Answer(RightAnswer());
    EXPECT_TRUE(form_->isVisible());
    EXPECT_FALSE(QFile::exists(marker));
    Answer(RightAnswer());
    EXPECT_FALSE(form_->isVisible());

    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marker); }, 10000));
    QFile recorded(marker);
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
    // Split as a command line, never through a shell.
    EXPECT_EQ(QString::fromUtf8(recorded.readAll()), QStringLiteral("two words\n$HOME;x\n"));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(MainWindowTest, PrizeProgramThatCannotStartStillClosesWithoutAMessage) {
    const ModalBoxes boxes;
    Start(
        PrizeSettings(QDir(settings_.Folder()).filePath(QStringLiteral("no such program")), true));
    for (int i = 0; i < 3; ++i) {
        Answer(RightAnswer());
    }
    EXPECT_FALSE(form_->isVisible());
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(MainWindowTest, DisabledPrizeKeepsTheTrainerOpen) {
    const QString marker = QDir(settings_.Folder()).filePath(QStringLiteral("prize ran"));
    Start(PrizeSettings(Quoted(QStringLiteral(PRIZE_RECORDER)) + QLatin1Char(' ') + Quoted(marker),
                        false));
    for (int i = 0; i < 4; ++i) {
        Answer(RightAnswer());
    }
    EXPECT_TRUE(form_->isVisible());
    EXPECT_EQ(Label("CorrAnswer")->text(), QStringLiteral("Правильных ответов: 4"));
}

} // namespace
