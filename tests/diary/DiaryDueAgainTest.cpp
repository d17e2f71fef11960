// SPDX-License-Identifier: GPL-3.0-or-later
// When each missed exercise comes back in the trainer, as the missed exercises' view says.
#include "diary/window/MissedModel.h"
#include "tests/diary/DiaryFixture.h"

#include <QCheckBox>
#include <QMap>
#include <QTabWidget>
#include <QTest>

namespace {

// Today is the 24th.
constexpr LocalDay Dec20{2026, 12, 20};
constexpr LocalDay Dec21{2026, 12, 21};
constexpr LocalDay Dec23{2026, 12, 23};

class DiaryDueAgainTest : public DiaryFixture {
protected:
    // Has to come first in a test, as the repeat setting and the answers must be in place before
    // the window opens. It ends on the tab with the missed exercises.
    void Open(std::uint32_t repeat) {
        settings_.Write({TestSettings::Text(QStringLiteral("Player"), QStringLiteral("Маша")),
                         TestSettings::Dword(QStringLiteral("Repeat"), repeat)});
        // 13 - 9 missed on the 20th, right at once on the 21st and the 23rd: learnt.
        const auto first = StartRun("Маша", At(Dec20, 10, 0));
        Answer(first, At(Dec20, 10, 0), 13, false, 9, "5", 3000, JournalOutcome::TryAgain);
        Answer(first, At(Dec20, 10, 1), 13, false, 9, "4", 1000, JournalOutcome::Correct, 1);
        // 7 + 3 missed on the 20th and not asked since: due from the 21st, so today.
        Answer(first, At(Dec20, 10, 2), 7, true, 3, "11", 3000, JournalOutcome::TryAgain);
        Answer(first, At(Dec20, 10, 3), 7, true, 3, "12", 1000, JournalOutcome::Reveal, 1);
        EndRun(first, At(Dec20, 10, 4));
        // Two separate days with a right first try, as opposed to the right second try on the
        // 20th, which follows a miss.
        for (const LocalDay day : {Dec21, Dec23}) {
            const auto run = StartRun("Маша", At(day, 10, 0));
            Answer(run, At(day, 10, 0), 13, false, 9, "4", 1000, JournalOutcome::Correct);
            EndRun(run, At(day, 10, 1));
        }
        // 5 + 6 missed today: back tomorrow.
        const auto last = StartRun("Маша", At(Today, 10, 0));
        Answer(last, At(Today, 10, 0), 5, true, 6, "12", 1000, JournalOutcome::TryAgain);
        Answer(last, At(Today, 10, 1), 5, true, 6, "11", 1000, JournalOutcome::Correct, 1);
        EndRun(last, At(Today, 10, 2));
        OpenWindow();
        Find<QTabWidget>("tabs")->setCurrentIndex(1);
    }

    // Keyed by the exercise, so that the comparison does not hang on the order of the rows. This
    // works because all the runs here are in one language; the same exercise in two languages
    // would have two rows and one key.
    QMap<QString, QString> DueAgainByExercise() const {
        QMap<QString, QString> due;
        for (int row = 0; row < Rows("missedTable"); ++row) {
            due[Cell("missedTable", row, 1)] =
                Cell("missedTable", row, MissedModel::DueAgainColumn);
        }
        return due;
    }

    bool ColumnShown() const {
        return !Find<QTableView>("missedTable")->isColumnHidden(MissedModel::DueAgainColumn);
    }
};

TEST_F(DiaryDueAgainTest, EachMissedExerciseSaysWhenItComesBack) {
    Open(1);
    const QMap<QString, QString> expected{
        {QStringLiteral("13 − 9 = 4"), QStringLiteral("выучено")},
        {QStringLiteral("7 + 3 = 10"), QStringLiteral("чт, 24.12.2026")},
        {QStringLiteral("5 + 6 = 11"), QStringLiteral("пт, 25.12.2026")}};
    // A day already past is not shown: 7 + 3 has been due since the 21st but is given with today's
    // date, the 24th.
    EXPECT_EQ(DueAgainByExercise(), expected);
    EXPECT_TRUE(ColumnShown());
}

TEST_F(DiaryDueAgainTest, TheColumnIsShownWhileTheModeIsOn) {
    // Begins with the mode off, so the first click has to bring the column into a window already
    // open, and the second has to take it away again.
    Open(0);
    EXPECT_FALSE(ColumnShown());
    auto* box = Find<QCheckBox>("repeatBox");
    box->click();
    EXPECT_TRUE(ColumnShown());
    box->click();
    EXPECT_FALSE(ColumnShown());
}

} // namespace
