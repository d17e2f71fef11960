// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/window/DayChart.h"
#include "diary/window/DaysModel.h"
#include "tests/diary/DiaryFixture.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTabWidget>
#include <QTest>

namespace {

// Checks the figures the diary works out from recorded answers: the table and chart of days, the
// choice of range and the list of missed exercises. Runs with fixed times are written to the
// journal first, then the window is opened and its cells are compared with values reckoned by
// hand. Table and chart show the same days in opposite order, the table from the newest and the
// chart from the oldest. A second group of answers covers an exercise that was left unfinished and
// a day without an understood answer.
constexpr LocalDay Dec21{2026, 12, 21};
constexpr LocalDay Dec22{2026, 12, 22};
constexpr LocalDay Dec23{2026, 12, 23};
constexpr LocalDay Dec24{2026, 12, 24};

// Maša over three days: in Moscow time, then from a run at +01:00 that goes past midnight, and
// in English; Petja once. The rows below are worked out by hand from these answers.
class DiaryDaysTest : public DiaryFixture {
protected:
    void SetUp() override {
        settings_.Write({TestSettings::Text(QStringLiteral("Player"), QStringLiteral("Маша"))});
        const auto moscow = StartRun("Маша", At(Dec22, 10, 0));
        Answer(moscow, At(Dec22, 10, 0), 7, true, 3, "10", 2000, JournalOutcome::Correct);
        Answer(moscow, At(Dec22, 10, 1), 13, false, 9, "5", 3000, JournalOutcome::TryAgain);
        // The 1 at the end marks a second try at the same exercise. The four answers of this run
        // therefore make three exercises, two of them right at the first try, which gives 67 %.
        Answer(moscow, At(Dec22, 10, 1), 13, false, 9, "4", 1000, JournalOutcome::Correct, 1);
        Answer(moscow, At(Dec22, 10, 2), 8, true, 8, "16", 4000, JournalOutcome::Correct);
        EndRun(moscow, At(Dec22, 10, 5));

        // The 60 is the offset in minutes. In Moscow this run would begin at 01:58 on the 24th; by
        // its own clock it begins on the 23rd, and that is the day it counts for.
        const auto night = StartRun("Маша", At(Dec23, 23, 58, 0, 60));
        Answer(night, At(Dec23, 23, 59, 0, 60), 6, true, 2, "8", 1500, JournalOutcome::Correct);
        Answer(night, At(Dec24, 0, 1, 0, 60), 13, false, 9, "3", 2500, JournalOutcome::TryAgain);
        Answer(night, At(Dec24, 0, 1, 0, 60), 13, false, 9, "2", 800, JournalOutcome::Reveal, 1);
        EndRun(night, At(Dec24, 0, 3, 0, 60));

        // The last argument is the language; the missed exercises of this run are listed under
        // English.
        const auto english = StartRun("Маша", At(Dec24, 10, 0), 2);
        Answer(english, At(Dec24, 10, 1), 5, true, 6, "12", 1200, JournalOutcome::TryAgain);
        Answer(english, At(Dec24, 10, 2), 5, true, 6, "11", 900, JournalOutcome::Correct, 1);
        EndRun(english, At(Dec24, 10, 2));

        // Falls on a day Maša played too. Her row for the 23rd must still say 1, so an answer of
        // another player that slipped in would show.
        const auto other = StartRun("Петя", At(Dec23, 12, 0));
        Answer(other, At(Dec23, 12, 0), 1, true, 1, "2", 700, JournalOutcome::Correct);
        EndRun(other, At(Dec23, 12, 1));
        OpenWindow();
    }

    QStringList Row(int row) const {
        QStringList cells;
        for (int column = 0; column < DaysModel::ColumnCount; ++column) {
            cells.append(Cell("daysTable", row, column));
        }
        return cells;
    }
};

TEST_F(DiaryDaysTest, TableHoldsEachDayNewestFirstAndEmptyDaysAsEmptyRows) {
    // Thirty days with today included: 24 in December and the last 6 of November, hence the 25th
    // of November in row 29.
    ASSERT_EQ(Rows("daysTable"), 30);
    // Two exercises, both missed at first. The time is taken from the first tries only: 2,5 s and
    // 1,2 s make 1,85, shown as 1,9. The minutes come from two runs, 3 after midnight and 2 in the
    // morning.
    EXPECT_EQ(Row(0), QStringList({QStringLiteral("чт, 24.12.2026"), QStringLiteral("2"),
                                   QStringLiteral("0 %"), QStringLiteral("1,9 с"),
                                   QStringLiteral("5 мин")}));
    // The night's run is split at midnight: from 23:58 on, 2 of its 5 minutes belong to this day.
    EXPECT_EQ(Row(1), QStringList({QStringLiteral("ср, 23.12.2026"), QStringLiteral("1"),
                                   QStringLiteral("100 %"), QStringLiteral("1,5 с"),
                                   QStringLiteral("2 мин")}));
    EXPECT_EQ(Row(2), QStringList({QStringLiteral("вт, 22.12.2026"), QStringLiteral("3"),
                                   QStringLiteral("67 %"), QStringLiteral("3,0 с"),
                                   QStringLiteral("5 мин")}));
    EXPECT_EQ(Row(3), QStringList({QStringLiteral("пн, 21.12.2026"), QString(), QString(),
                                   QString(), QString()}));
    EXPECT_EQ(Row(29).first(), QStringLiteral("ср, 25.11.2026"));

    const QAbstractItemModel* model = Find<QTableView>("daysTable")->model();
    EXPECT_EQ(model->headerData(DaysModel::Answers, Qt::Horizontal).toString(),
              QStringLiteral("Примеров"));
    // The cell of a day without play is empty to the eye, so a screen reader gets words in its
    // place.
    EXPECT_EQ(model->index(3, DaysModel::Answers).data(Qt::AccessibleTextRole).toString(),
              QStringLiteral("не играл"));
}

TEST_F(DiaryDaysTest, ChartShowsTheSameDaysAndSumsUpTheRange) {
    const auto* chart = Find<DayChart>("chart");
    ASSERT_EQ(chart->Days().size(), 30U);
    const DayRow& last = chart->Days().back();
    EXPECT_EQ(last.Day, Dec24);
    EXPECT_EQ(last.Answers, 2);
    EXPECT_EQ(last.RightFirstTry, 0);
    // The chart runs from the oldest day to the newest, so row 2 of the table is found here at 29
    // - 2 = 27.
    EXPECT_EQ(chart->Days().at(27).Day, Dec22);
    EXPECT_EQ(chart->Days().at(27).Answers, 3);
    EXPECT_EQ(chart->Days().at(27).RightFirstTry, 2);
    EXPECT_EQ(chart->Days().at(26).Answers, 0);
    EXPECT_EQ(chart->Days().at(26).Day, Dec21);
    // The sum over the days: 3 + 1 + 2 exercises, of which 2 + 1 + 0 were right at the first try,
    // so 3 of 6.
    EXPECT_EQ(chart->accessibleDescription(),
              QStringLiteral("За 30 дней: 6 примеров, 50 % с первой попытки"));
    // The highest day has 3 exercises, and the scale must reach at least that far to hold its bar.
    EXPECT_GE(chart->ScaleTop(), 3);
}

TEST_F(DiaryDaysTest, RangeChosenByKeyboard) {
    auto* range = Find<QComboBox>("rangeBox");
    range->setFocus();
    QTest::keyClick(range, Qt::Key_Up); // 30 days -> 7 days
    EXPECT_EQ(Rows("daysTable"), 7);
    EXPECT_EQ(Find<DayChart>("chart")->accessibleDescription(),
              QStringLiteral("За 7 дней: 6 примеров, 50 % с первой попытки"));
    QTest::keyClick(range, Qt::Key_End); // all the time: from the first answer on
    EXPECT_EQ(Rows("daysTable"), 3);
    EXPECT_EQ(Cell("daysTable", 2, DaysModel::Day), QStringLiteral("вт, 22.12.2026"));
    EXPECT_EQ(Find<DayChart>("chart")->accessibleDescription(),
              QStringLiteral("За всё время: 6 примеров, 50 % с первой попытки"));
}

TEST_F(DiaryDaysTest, MissedExercisesRankedPerLanguageInDigits) {
    Find<QTabWidget>("tabs")->setCurrentIndex(1);
    // The exercise 13 − 9 was missed in two runs, yet it has one row, since both were in the same
    // language.
    ASSERT_EQ(Rows("missedTable"), 2);
    EXPECT_EQ(Cell("missedTable", 0, 0), QStringLiteral("Английский"));
    EXPECT_EQ(Cell("missedTable", 0, 1), QStringLiteral("5 + 6 = 11"));
    EXPECT_EQ(Cell("missedTable", 1, 0), QStringLiteral("Русский"));
    EXPECT_EQ(Cell("missedTable", 1, 1), QStringLiteral("13 − 9 = 4"));
    // Counts how often the exercise was put, not the tries: four answers on two occasions make 2
    // asked. The wrong ones are counted the same way, so three wrong answers make 2.
    EXPECT_EQ(Cell("missedTable", 1, 2), QStringLiteral("2")); // asked
    EXPECT_EQ(Cell("missedTable", 1, 3), QStringLiteral("2")); // wrong
    // The time by the clock of the run itself, at +01:00; in Moscow it was 02:01.
    EXPECT_EQ(Cell("missedTable", 1, 4), QStringLiteral("24.12.2026 00:01"));
    EXPECT_EQ(Cell("missedTable", 1, 5), QStringLiteral("с ошибкой"));
}

TEST_F(DiaryDaysTest, MissedExercisesSortedByAClickOnAHeader) {
    Find<QTabWidget>("tabs")->setCurrentIndex(1);
    auto* table = Find<QTableView>("missedTable");
    QHeaderView* header = table->horizontalHeader();
    // The middle of the column, away from its edges, where a press would start resizing instead of
    // sorting. The point is in the coordinates of the viewport, which is what receives the click.
    const QPoint wrongColumn(header->sectionViewportPosition(3) + header->sectionSize(3) / 2,
                             header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, wrongColumn);
    const QStringList first = {Cell("missedTable", 0, 1), Cell("missedTable", 1, 1)};
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, wrongColumn);
    const QStringList second = {Cell("missedTable", 0, 1), Cell("missedTable", 1, 1)};
    // Only the reversal is checked, not which direction comes first.
    EXPECT_EQ(first, QStringList({second.at(1), second.at(0)}));
    const int wrongFirst = Cell("missedTable", 0, 3).toInt();
    const int wrongSecond = Cell("missedTable", 1, 3).toInt();
    // The two counts have to differ, 2 and 1 here, or sorting by this column would have nothing to
    // decide.
    EXPECT_NE(wrongFirst, wrongSecond);
}

} // namespace

namespace {

using DiaryLeftExerciseTest = DiaryFixture;

// An exercise left after a "try again" (the stop word came next) is one the child missed, on a
// day played; a day whose only Enter was not understood is played too.
TEST_F(DiaryLeftExerciseTest, CountedAsMissedOnADayPlayed) {
    settings_.Write({TestSettings::Text(QStringLiteral("Player"), QStringLiteral("Маша")),
                     TestSettings::Dword(QStringLiteral("Repeat"), 1)});
    const auto before = StartRun("Маша", At(Dec23, 18, 0));
    // An answer that was not understood is no exercise done: the day shows 0 and not an empty
    // cell, and its 2 minutes still count as played.
    Answer(before, At(Dec23, 18, 1), 4, true, 2, "шесть", 1000, JournalOutcome::NotUnderstood);
    EndRun(before, At(Dec23, 18, 2));
    const auto run = StartRun("Маша", At(Dec24, 9, 0));
    Answer(run, At(Dec24, 9, 1), 2, true, 2, "4", 1000, JournalOutcome::Correct);
    Answer(run, At(Dec24, 9, 2), 3, true, 3, "6", 1000, JournalOutcome::Correct);
    // No second try follows, yet this counts as an exercise missed at first: 2 right out of 3 give
    // the 67 % below.
    Answer(run, At(Dec24, 9, 3), 8, false, 5, "2", 1000, JournalOutcome::TryAgain);
    EndRun(run, At(Dec24, 9, 5));
    OpenWindow();

    EXPECT_EQ(Cell("daysTable", 0, DaysModel::Answers), QStringLiteral("3"));
    EXPECT_EQ(Cell("daysTable", 0, DaysModel::FirstTry), QStringLiteral("67 %"));
    EXPECT_EQ(Cell("daysTable", 0, DaysModel::Played), QStringLiteral("5 мин"));
    EXPECT_EQ(Cell("daysTable", 1, DaysModel::Answers), QStringLiteral("0"));
    EXPECT_EQ(Cell("daysTable", 1, DaysModel::Played), QStringLiteral("2 мин"));
    const QAbstractItemModel* days = Find<QTableView>("daysTable")->model();
    EXPECT_EQ(days->index(1, DaysModel::Answers).data(Qt::AccessibleTextRole).toString(),
              QStringLiteral("0"));
    // The noun follows the number: 3 takes another form than the 6 in the tests above.
    EXPECT_EQ(Find<DayChart>("chart")->accessibleDescription(),
              QStringLiteral("За 30 дней: 3 примера, 67 % с первой попытки"));

    // Of all the answers only 8 − 5 was wrong. The one that was not understood the day before is
    // not a miss and gets no row.
    ASSERT_EQ(Rows("missedTable"), 1);
    EXPECT_EQ(Cell("missedTable", 0, 1), QStringLiteral("8 \u2212 5 = 3"));
    EXPECT_EQ(Cell("missedTable", 0, 3), QStringLiteral("1"));
    EXPECT_EQ(Cell("missedTable", 0, 6), QStringLiteral("пт, 25.12.2026"));
    EXPECT_TRUE(Find<QTableView>("missedTable")->accessibleDescription().isEmpty());
}

} // namespace
