// SPDX-License-Identifier: GPL-3.0-or-later
// The "Что знает" tab over a real journal, driven by keys and the mouse.
#include "diary/facts/FactSources.h"
#include "diary/window/FactGridModel.h"
#include "diary/window/FactText.h"
#include "diary/window/FactsTab.h"
#include "diary/window/KnownChart.h"
#include "tests/diary/DiaryFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <map>
#include <random>
#include <set>

namespace {

// The answers' builder Exercise() hides the type's name.
using Fact = struct Exercise;

// Today in the fixture is 24 December, so the 14th lies more than a week back and the 21st and
// 22nd within the last week. The headline's +1 rests on this: had the second day been 15 December,
// 7 + 5 would have been known a week ago as well.
constexpr LocalDay Dec14{2026, 12, 14};
constexpr LocalDay Dec21{2026, 12, 21};
constexpr LocalDay Dec22{2026, 12, 22};

// Маша: 7 + 5 right at once and quick on two days (known); 2 + 2 right once (learning); 13 − 9
// missed last (needs work); 9 + 9 once in English, right at once. The limit is 15, so 9 + 9
// lies above it.
class DiaryFactsTest : public DiaryFixture {
protected:
    // The window is not opened here: each test can still change the settings or add runs before
    // OpenFacts or OpenWindow makes the diary read them.
    void SetUp() override {
        settings_.Write({TestSettings::Text(QStringLiteral("Player"), QStringLiteral("Маша")),
                         TestSettings::Dword(QStringLiteral("HiLevel"), 15)});
        const auto first = StartRun("Маша", At(Dec14, 10, 0));
        Answer(first, At(Dec14, 10, 0), 7, true, 5, "12", 2000, JournalOutcome::Correct);
        Answer(first, At(Dec14, 10, 1), 13, false, 9, "4", 1000, JournalOutcome::Correct);
        EndRun(first, At(Dec14, 10, 5));
        const auto second = StartRun("Маша", At(Dec21, 10, 0));
        Answer(second, At(Dec21, 10, 0), 7, true, 5, "12", 2800, JournalOutcome::Correct);
        Answer(second, At(Dec21, 10, 1), 2, true, 2, "4", 1500, JournalOutcome::Correct);
        // A miss and its correction are two records of one asking, the second with wrongBefore 1.
        // The map therefore says asked twice, right at once once, and its time lies halfway
        // between the first tries of 1000 and 3000 ms, 2,0 s; the correction's 900 ms stay out of
        // it.
        Answer(second, At(Dec21, 10, 2), 13, false, 9, "5", 3000, JournalOutcome::TryAgain);
        Answer(second, At(Dec21, 10, 3), 13, false, 9, "4", 900, JournalOutcome::Correct, 1);
        EndRun(second, At(Dec21, 10, 5));
        // Language 2 in place of the fixture's default 3 sets this answer apart, so that the
        // language test can choose it alone.
        const auto english = StartRun("Маша", At(Dec22, 10, 0), 2);
        Answer(english, At(Dec22, 10, 0), 9, true, 9, "18", 1200, JournalOutcome::Correct);
        EndRun(english, At(Dec22, 10, 1));
    }

    // Opens the third tab by a click, as a user does, and returns once the tab is no longer busy;
    // cells read before that may still lack the journal's answers. The checks are EXPECT and not
    // ASSERT because an ASSERT can stand only in a function that returns nothing.
    FactsTab& OpenFacts() {
        OpenWindow();
        auto* bar = Find<QTabWidget>("tabs")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
        auto* tab = Find<FactsTab>("factsTab");
        EXPECT_TRUE(tab->isVisible());
        EXPECT_TRUE(WaitFor([tab] { return !tab->Busy(); }));
        return *tab;
    }

    QTableView* Grid(const char* name) const { return Find<QTableView>(name); }
    // In both grids the row is the first operand and the column the second, with no shift: 13 − 9
    // is at row 13, column 9.
    static QModelIndex CellOf(QTableView* grid, int first, int second) {
        return grid->model()->index(first, second);
    }
    static std::string Text(QTableView* grid, int first, int second, int role = Qt::DisplayRole) {
        return CellOf(grid, first, second).data(role).toString().toStdString();
    }
    // What a screen reader takes from the cell.
    static QString Heard(QTableView* grid, const QModelIndex& cell) {
        // Goes through Qt's accessibility tree instead of asking the model. Qt names a table cell
        // by its AccessibleTextRole and falls back to the displayed text, so a model that lost
        // that role would be heard here as a bare mark. A cell without an accessible item gives an
        // empty string.
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(grid);
        QAccessibleInterface* item = table->tableInterface()->cellAt(cell.row(), cell.column());
        return item ? item->text(QAccessible::Name) : QString();
    }
};

TEST_F(DiaryFactsTest, ShowsEachFactsStateAsAMarkAndASentence) {
    OpenFacts();
    QTableView* additions = Grid("additionGrid");
    EXPECT_EQ(Text(additions, 7, 5), "✓");
    EXPECT_EQ(Text(additions, 2, 2), "·");
    EXPECT_EQ(Text(additions, 3, 3), "");
    EXPECT_EQ(Text(Grid("subtractionGrid"), 13, 9), "×");
    // 2,4 s is halfway between the first tries of 2000 and 2800 ms.
    EXPECT_EQ(Text(additions, 7, 5, Qt::ToolTipRole),
              "7 плюс 5 равно 12: знает; спрошено 2 раза, сразу верно 2; последний раз "
              "21.12.2026; время 2,4 с");
    EXPECT_EQ(Text(additions, 3, 3, Qt::ToolTipRole), "3 плюс 3 равно 6: не встречался");
    // Above the limit: faded, its state kept and told.
    const QModelIndex above = CellOf(additions, 9, 9);
    EXPECT_EQ(above.data().toString().toStdString(), "·");
    EXPECT_TRUE(above.data(Qt::ToolTipRole).toString().endsWith(QStringLiteral("; выше предела")));
    // 9 + 9 and 2 + 2 are in the same state and bear the same mark, so a difference in background
    // can come only from the limit.
    EXPECT_NE(above.data(Qt::BackgroundRole), CellOf(additions, 2, 2).data(Qt::BackgroundRole));

    // At the limit 15 the trainer asks 136 additions and 200 subtractions; 13 − 9 and 7 + 5
    // count, 9 + 9 does not.
    EXPECT_EQ(Find<QLabel>("headline")->text().toStdString(),
              "Знает 1 из 336 примеров при пределе 15 (+1 за неделю)");
    // The four counts add up to the headline's 336. At the limit 15 there are 136 pairs with a sum
    // of 0 to 15 (1 + 2 + … + 16) and 200 pairs of operands up to 19 with a difference of 0 to 15
    // (20 + 19 + … + 5).
    EXPECT_EQ(Find<QLabel>("countsLine")->text().toStdString(),
              "При пределе 15: знает 1, учит 1, ошибка 1, не встречался 333");
    // SetUp stores no QuickSeconds, so this is the limit the diary takes by itself.
    EXPECT_TRUE(Find<QLabel>("legend")->text().contains(QStringLiteral("не дольше 6 с")));
}

// A cell of each state has a mark of its own, and the same mark always means the same state:
// the colours are never all that tells them apart.
TEST_F(DiaryFactsTest, MarksTellTheStatesWithoutTheirColours) {
    OpenFacts();
    std::map<QString, QString> stateOfMark;
    for (const char* name : {"additionGrid", "subtractionGrid"}) {
        const QAbstractItemModel* model = Grid(name)->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex cell = model->index(row, column);
                // Cells right of the diagonal in the subtraction grid hold no fact. They must be
                // passed over: their empty text would otherwise be taken for the mark of a fact
                // not met yet.
                if (!(model->flags(cell) & Qt::ItemIsEnabled)) {
                    EXPECT_TRUE(cell.data().toString().isEmpty());
                    continue;
                }
                const QString sentence = cell.data(Qt::AccessibleTextRole).toString();
                // Cuts the state out of the sentence: from "7 плюс 5 равно 12: знает; спрошено 2
                // раза…" the part after the first ": " and up to the next ";" is "знает". A
                // sentence without a ";" keeps all that follows the colon.
                const QString state =
                    sentence.section(QStringLiteral(": "), 1).section(QLatin1Char(';'), 0, 0);
                // emplace leaves an entry that is already there, so at->second is the state first
                // seen with this mark, and a second state under the same mark fails the
                // comparison.
                const auto [at, added] = stateOfMark.emplace(cell.data().toString(), state);
                EXPECT_EQ(at->second, state) << sentence.toStdString();
            }
        }
    }
    // The four are ✓, ·, × and the empty text. The answers of SetUp leave at least one cell in
    // each state, so a missing mark shows up here too.
    EXPECT_EQ(stateOfMark.size(), 4U);
}

TEST_F(DiaryFactsTest, ArrowKeysWalkTheGridAndTheReaderHearsEachCell) {
    OpenFacts();
    QTableView* subtractions = Grid("subtractionGrid");
    subtractions->setFocus();
    // Starts one row above 13 − 9, so that it is the key, and not this call, that brings the
    // current cell there.
    subtractions->setCurrentIndex(CellOf(subtractions, 12, 9));
    QTest::keyClick(subtractions, Qt::Key_Down);
    EXPECT_EQ(subtractions->currentIndex(), CellOf(subtractions, 13, 9));
    EXPECT_EQ(Heard(subtractions, subtractions->currentIndex()).toStdString(),
              "13 минус 9 равно 4: ошибка; спрошено 2 раза, сразу верно 1; последний раз "
              "21.12.2026; время 2,0 с");
    // Right of the diagonal lies no fact: the key stays on the last one.
    subtractions->setCurrentIndex(CellOf(subtractions, 3, 3));
    QTest::keyClick(subtractions, Qt::Key_Right);
    EXPECT_EQ(subtractions->currentIndex(), CellOf(subtractions, 3, 3));
    EXPECT_FALSE(subtractions->model()->flags(CellOf(subtractions, 3, 4)) & Qt::ItemIsEnabled);
}

TEST_F(DiaryFactsTest, AClickChoosesTheCell) {
    OpenFacts();
    QTableView* additions = Grid("additionGrid");
    const QModelIndex cell = CellOf(additions, 7, 5);
    // Without scrolling, the cell's rectangle could lie outside the viewport, and a click at its
    // centre would miss it.
    additions->scrollTo(cell);
    // The click goes to the viewport, since that is the widget in which an item view takes mouse
    // events and to which visualRect refers.
    QTest::mouseClick(additions->viewport(), Qt::LeftButton, {},
                      additions->visualRect(cell).center());
    EXPECT_EQ(additions->currentIndex(), cell);
    EXPECT_EQ(QApplication::focusWidget(), additions);
}

TEST_F(DiaryFactsTest, TabReachesTheMapsControlsInOrder) {
    OpenFacts();
    Find<QTabWidget>("tabs")->tabBar()->setFocus();
    QStringList order;
    for (int press = 0; press < 6; ++press) {
        // The key goes to whatever widget has the focus at that moment, as it moves on with each
        // press. The expected order also says that one Tab leaves a grid; it must not step from
        // cell to cell there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order.append(QApplication::focusWidget()->objectName());
    }
    EXPECT_EQ(order.join(QLatin1Char(' ')).toStdString(),
              "languageBox quickBox knownChart additionGrid subtractionGrid journalBox");
}

// English only: 9 + 9 alone; 7 + 5 was asked in Russian.
TEST_F(DiaryFactsTest, ALanguageChosenLeavesTheOthersOut) {
    FactsTab& tab = OpenFacts();
    auto* language = Find<QComboBox>("languageBox");
    ASSERT_EQ(language->itemText(0).toStdString(), "Все языки");
    language->setFocus();
    // findData gives the row of the language in the box, which is also the number of Down presses
    // from "Все языки" in row 0. The languages passed on the way are chosen for a moment too, so
    // the cells are read only after the wait below.
    const int english = language->findData(2);
    for (int step = 0; step < english; ++step) {
        QTest::keyClick(language, Qt::Key_Down);
    }
    ASSERT_TRUE(WaitFor([&tab] { return !tab.Busy(); }));
    QTableView* additions = Grid("additionGrid");
    EXPECT_EQ(Text(additions, 7, 5), "");
    EXPECT_EQ(Text(additions, 9, 9), "·");
}

// 7 + 5 took 2,0 s on one day and 2,8 s on the other: known from a quick limit of 3 s on, and a
// first-try time of exactly the limit is quick.
TEST_F(DiaryFactsTest, TheQuickLimitIsKeptAndCounts) {
    settings_.Write({TestSettings::Text(QStringLiteral("Player"), QStringLiteral("Маша")),
                     TestSettings::Dword(QStringLiteral("QuickSeconds"), 2)});
    FactsTab& tab = OpenFacts();
    auto* quick = Find<QSpinBox>("quickBox");
    EXPECT_EQ(quick->value(), 2);
    // At 2 s just the first day's answer is quick, 2,8 s being over the limit, and one quick day
    // is not enough for ✓.
    EXPECT_EQ(Text(Grid("additionGrid"), 7, 5), "·");
    quick->setFocus();
    QTest::keyClick(quick, Qt::Key_Up);
    ASSERT_TRUE(WaitFor([&tab] { return !tab.Busy(); }));
    EXPECT_EQ(Text(Grid("additionGrid"), 7, 5), "✓");
    EXPECT_TRUE(Find<QLabel>("legend")->text().contains(QStringLiteral("не дольше 3 с")));
    // The value is stored as eight hexadecimal digits: 3 is 00000003 here, and 30 is 0000001e
    // further down.
    EXPECT_TRUE(settings_.Stored().value_or(QString()).contains(
        QStringLiteral("\"QuickSeconds\"=dword:00000003")))
        << settings_.Stored().value_or(QString()).toStdString();
    // Up to 30 s, and no further.
    for (int press = 0; press < 40; ++press) {
        // From 3 it takes 27 presses to reach 30; the other 13 must change nothing.
        QTest::keyClick(quick, Qt::Key_Up);
    }
    EXPECT_EQ(quick->value(), 30);
    ASSERT_TRUE(WaitFor([&tab] { return !tab.Busy(); }));
    EXPECT_TRUE(settings_.Stored().value_or(QString()).contains(
        QStringLiteral("\"QuickSeconds\"=dword:0000001e")));
}

// While the trainer plays, the map follows: 2 + 2 right at once and quick on a second day.
TEST_F(DiaryFactsTest, NewAnswersShowInTheMapWhileTheTrainerPlays) {
    FactsTab& tab = OpenFacts();
    ASSERT_EQ(Text(Grid("additionGrid"), 2, 2), "·");
    // The run is written after the window has opened, and nothing tells the window of it: it has
    // to notice the new answer by itself.
    const auto run = StartRun("Маша", At(Today, 9, 0));
    Answer(run, At(Today, 9, 0), 2, true, 2, "4", 1000, JournalOutcome::Correct);
    // Waits for the mark itself, because a tab that is not busy may simply not have noticed the
    // new answer yet. The headline is read after one more wait, when the reading is over.
    EXPECT_TRUE(WaitFor([this] { return Text(Grid("additionGrid"), 2, 2) == "✓"; }));
    ASSERT_TRUE(WaitFor([&tab] { return !tab.Busy(); }));
    // Both facts became known within the last week: 7 + 5 on 21 December, 2 + 2 today.
    EXPECT_EQ(Find<QLabel>("headline")->text().toStdString(),
              "Знает 2 из 336 примеров при пределе 15 (+2 за неделю)");
}

// Before the trainer's first answer nothing is known; a file that is no journal is told.
TEST_F(DiaryFactsTest, NoJournalYetKnowsNothingAndADamagedOneIsTold) {
    const QString missing = Folder() + QStringLiteral("/none.sqlite3");
    OpenWindow(false, missing);
    auto* tab = Find<FactsTab>("factsTab");
    ASSERT_TRUE(WaitFor([tab] { return !tab->Busy(); }));
    // The 336 comes from the limit alone and so stands without a journal. No change in the week is
    // written as ±0.
    EXPECT_EQ(Find<QLabel>("headline")->text().toStdString(),
              "Знает 0 из 336 примеров при пределе 15 (±0 за неделю)");
    EXPECT_EQ(Text(Grid("additionGrid"), 7, 5), "");

    const QString damaged = Folder() + QStringLiteral("/damaged.sqlite3");
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A SQLite database begins with a fixed header text, so a file of nothing but "x" exists and
    // can be opened, yet is no database.
    file.write(QByteArray(4096, 'x'));
    file.close();
    // The same window changes over to the damaged file, so the tab found above stays in use. The
    // zero count of the missing journal must give way to the message, or it would read as a player
    // who knows nothing.
    Window().OpenJournal(damaged, true);
    ASSERT_TRUE(WaitFor([tab] { return !tab->Busy(); }));
    EXPECT_EQ(Find<QLabel>("headline")->text().toStdString(),
              "Дневник не удалось прочитать: что знает игрок, не показано.");
}

// The period's weeks end on Sundays, the last one today.
TEST_F(DiaryFactsTest, ChartHasTheKnownCountAtTheEndOfEachWeek) {
    OpenFacts();
    auto* chart = Find<KnownChart>("knownChart");
    ASSERT_FALSE(chart->Weeks().empty());
    EXPECT_EQ(chart->Weeks().back().End, Today);
    EXPECT_EQ(chart->Weeks().back().Known, 1);
    // The Sundays are 29 November and 6, 13 and 20 December; 24 December, a Thursday, closes the
    // week that is still running.
    EXPECT_EQ(chart->Weeks().size(), 5U); // 25.11 to 24.12
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(chart);
    EXPECT_TRUE(accessible->text(QAccessible::Description).endsWith(QStringLiteral("24.12 — 1")))
        << accessible->text(QAccessible::Description).toStdString();
}

// Four weeks of runs drawn from a few facts, in two languages: right at once, quick or slow,
// right after a "try again", revealed, "not understood" first. Every cell says what the facts'
// own reading of the same journal says.
TEST_F(DiaryFactsTest, EveryCellAgreesWithTheFactsOfTheJournal) {
    // The fixed seed repeats the same draws from run to run. Each pick takes the next number, so a
    // pick added or moved changes all the answers after it, and with them perhaps which facts and
    // states turn up at the end.
    std::mt19937 random(7);
    const auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    // The pool reaches the edges of the map: 19 − 0 in the last row, 6 − 6 on the diagonal, and 9
    // + 9, 12 + 12 and 19 − 0 above the limit 15.
    const std::vector<Fact> pool{{7, 5, true},   {13, 9, false}, {9, 9, true}, {4, 5, true},
                                 {19, 0, false}, {12, 12, true}, {6, 6, false}};
    // Counting in day numbers carries the 28 days across the month's end, from 27 November to
    // today.
    for (int day = -27; day <= 0; ++day) {
        const LocalDay date = DayOfNumber(DayNumber(Today) + day);
        const auto language = static_cast<LanguageId>(pick(1, 2));
        std::vector<AnswerRecord> answers;
        const auto add = [&](const Fact& fact, JournalOutcome outcome, int wrongBefore) {
            // Answers lie 3 s apart, so the first and last of the list give the run's start and
            // end. Six askings of at most three records make 18, the last at second 51, still
            // within the minute. Thinking takes 1 to 9 s, on both sides of the quick limit. The
            // "::" is needed because the fixture's own Answer hides the free function.
            AnswerRecord answer = ::Answer(At(date, 9, 0, int(answers.size()) * 3), outcome,
                                           wrongBefore, pick(1, 9) * std::int64_t{1000});
            // This builder takes the sign between the two operands, while the pool's facts are
            // written with it last.
            answers.push_back(
                Exercise(answer, language, fact.FirstOperand, fact.Addition, fact.SecondMagnitude));
        };
        for (int asked = pick(0, 6); asked > 0; --asked) {
            const Fact& fact = pool.at(static_cast<std::size_t>(pick(0, 6)));
            // One asking in five begins with an Enter that was not understood. The answer after it
            // still has wrongBefore 0, as no "try again" came before it.
            if (pick(0, 4) == 0) {
                add(fact, JournalOutcome::NotUnderstood, 0);
            }
            // Of six equal chances four are right at once, one is right after a "try again" and
            // one ends in the revealed answer; the last two take a second record with wrongBefore
            // 1.
            if (const int how = pick(0, 5); how < 4) {
                add(fact, JournalOutcome::Correct, 0);
            } else {
                add(fact, JournalOutcome::TryAgain, 0);
                add(fact, how == 4 ? JournalOutcome::Correct : JournalOutcome::Reveal, 1);
            }
        }
        // A day may draw no askings; front and back must not be called on an empty list, and such
        // a day has no run.
        if (!answers.empty()) {
            Record("Маша", answers.front().Time, answers.back().Time, answers);
        }
    }
    OpenFacts();

    // The expected values come from a reading of the test's own beside the window. A rule changed
    // in MapFacts moves them along, so this test holds the window to the facts, while the tests
    // above pin the states by hand.
    const auto journal = Journal::Open(JournalPath().toStdString(), JournalAccess::Read);
    AnswerFilter filter;
    filter.Player = "Маша";
    const std::optional<FactMap> map =
        MapFacts(AnswersOf(*journal, filter), FactOptions{DefaultQuickSeconds, {}, Today});
    ASSERT_TRUE(map.has_value());
    int asked = 0;
    std::set<FactState> states;
    for (int index = 0; index < FactCount; ++index) {
        const Fact fact = FactAt(index);
        QTableView* grid = Grid(fact.Addition ? "additionGrid" : "subtractionGrid");
        const FactFigures& figures = map->Of(fact);
        asked += figures.Asks > 0 ? 1 : 0;
        states.insert(figures.State);
        EXPECT_EQ(Text(grid, fact.FirstOperand, fact.SecondMagnitude),
                  std::string(StateMark(figures.State)))
            << FactText(fact);
        // The last argument says whether the fact lies above the limit; 15 has to match the
        // HiLevel that SetUp stores.
        EXPECT_EQ(Text(grid, fact.FirstOperand, fact.SecondMagnitude, Qt::AccessibleTextRole),
                  FactSentence(fact, figures, !AskedAtLimit(fact, 15)).toStdString());
    }
    // All seven facts of the pool have to be drawn for this. 7 + 5, 13 − 9 and 9 + 9 are in SetUp
    // as well, so 2 + 2 is the one it adds.
    EXPECT_EQ(asked, 8); // the drawn ones and 2 + 2
    // Makes sure the comparison above met each state at least once; otherwise a wrong mark for an
    // absent state would go unseen.
    EXPECT_EQ(states.size(), std::size_t{FactStateCount});
    const std::optional<FluentAtLimit> figures = CountFluentAtLimit(
        AnswersOf(*journal, filter), Today, 15, FactOptions{DefaultQuickSeconds, {}, Today});
    ASSERT_TRUE(figures.has_value());
    EXPECT_EQ(
        Find<QLabel>("headline")->text().toStdString(),
        KnownHeadline(figures->Fluent, figures->OutOf, 15, figures->ChangeInWeek).toStdString());
    // The chart's weeks of the last 30 days, 25.11 to 24.12: their Sundays, then today.
    std::vector<LocalDay> ends;
    // 29 November is the first Sunday of the period and is set by hand, so it has to move if Today
    // does. Stopping short of Today keeps it from being listed twice should it fall on a Sunday.
    for (std::int64_t day = DayNumber({2026, 11, 29}); day < DayNumber(Today); day += 7) {
        ends.push_back(DayOfNumber(day));
    }
    ends.push_back(Today);
    const std::optional<std::vector<int>> expected = FluentAtDayEnds(
        AnswersOf(*journal, filter), ends, FactOptions{DefaultQuickSeconds, {}, Today});
    ASSERT_TRUE(expected.has_value());
    std::vector<int> charted;
    for (const KnownWeek& week : Find<KnownChart>("knownChart")->Weeks()) {
        charted.push_back(week.Known);
    }
    EXPECT_EQ(charted, *expected);
}

} // namespace
