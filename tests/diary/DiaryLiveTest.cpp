// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/window/DayChart.h"
#include "diary/window/DaysModel.h"
#include "tests/diary/DiaryFixture.h"

#include <QComboBox>

namespace {

// Checks that an open diary window follows the journal while it is being written. Both tests open
// the window first, record through the fixture afterwards, and use WaitFor until the window picks
// the change up; neither asks for a refresh.
constexpr LocalDay Dec24{2026, 12, 24};

using DiaryLiveTest = DiaryFixture;

// The trainer records while the diary is open: the diary shows it by itself.
TEST_F(DiaryLiveTest, NewAnswersAndPlayersShowWithoutTheUserDoingAnything) {
    settings_.Write({TestSettings::Text(QStringLiteral("Player"), QStringLiteral("Маша"))});
    const auto run = StartRun("Маша", At(Dec24, 9, 0));
    Answer(run, At(Dec24, 9, 0), 4, true, 4, "8", 1000, JournalOutcome::Correct);
    OpenWindow();
    ASSERT_EQ(Cell("daysTable", 0, DaysModel::Answers), QStringLiteral("1"));

    Answer(run, At(Dec24, 9, 1), 9, false, 4, "5", 1000, JournalOutcome::Correct);
    EXPECT_TRUE(WaitFor(
        [this] { return Cell("daysTable", 0, DaysModel::Answers) == QStringLiteral("2"); }));
    // Dec 24 is the last day of the chart but row 0 of the table, so the two are read from
    // opposite ends.
    EXPECT_EQ(Find<DayChart>("chart")->Days().back().Answers, 2);

    const auto other = StartRun("Вова", At(Dec24, 9, 5));
    Answer(other, At(Dec24, 9, 5), 1, true, 0, "1", 1000, JournalOutcome::Correct);
    // findData compares the name kept with the item, not the text shown, and gives -1 until Вова
    // is listed.
    EXPECT_TRUE(WaitFor(
        [this] { return Find<QComboBox>("playerBox")->findData(QStringLiteral("Вова")) >= 0; }));
    EXPECT_EQ(Window().ChosenPlayer(), QStringLiteral("Маша"));
}

// The diary was open before the trainer's first answer ever.
TEST_F(DiaryLiveTest, JournalMadeAfterTheDiaryOpened) {
    settings_.Write({TestSettings::Text(QStringLiteral("Player"), QStringLiteral("Маша"))});
    OpenWindow();
    // Shown while there is no journal yet, so that the last check proves the line went away.
    EXPECT_FALSE(Find<QWidget>("problemLine")->isHidden());
    const auto run = StartRun("Маша", At(Dec24, 9, 0));
    Answer(run, At(Dec24, 9, 0), 4, true, 4, "8", 1000, JournalOutcome::Correct);
    EXPECT_TRUE(WaitFor(
        [this] { return Cell("daysTable", 0, DaysModel::Answers) == QStringLiteral("1"); }));
    EXPECT_TRUE(Find<QWidget>("problemLine")->isHidden());
}

} // namespace
