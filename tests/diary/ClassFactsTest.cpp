// SPDX-License-Identifier: GPL-3.0-or-later
// The class's map of facts over a real folder, driven by keys and the mouse.
#include "diary/facts/ClassFacts.h"
#include "diary/window/ClassModel.h"
#include "diary/window/ClassWindow.h"
#include "diary/window/FactText.h"
#include "tests/diary/ClassFolderFixture.h"
#include "tests/diary/DiaryFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace {

// The window takes December 24 for today. The 14th and 15th lie before its last week and the 20th
// to the 22nd inside it, which is what the figures for change over a period rest on.
constexpr LocalDay Dec14{2026, 12, 14};
constexpr LocalDay Dec15{2026, 12, 15};
constexpr LocalDay Dec20{2026, 12, 20};
constexpr LocalDay Dec21{2026, 12, 21};
constexpr LocalDay Dec22{2026, 12, 22};
constexpr LocalDay Dec24{2026, 12, 24};

// Turns a record from Right or Wrong into a subtraction. A wrongBefore above zero marks an answer
// that came only after misses, so it does not count as right at the first try.
AnswerRecord Minus(AnswerRecord answer, int wrongBefore = 0) {
    answer.Asked.Addition = false;
    answer.WrongBefore = wrongBefore;
    return answer;
}

// 13 − 9 missed at its last ask, then right after the "try again".
std::vector<AnswerRecord> Missed13Minus9(LocalDay day) {
    // The miss at 9:01 and the right answer at 9:02 belong to one ask, which the 1 in WrongBefore
    // ties together.
    return {Minus(Wrong(At(day, 9, 1), 13, 9, "5")), Minus(Right(At(day, 9, 2), 13, 9, "4"), 1)};
}

// Аня knows 7 + 5 and needs work on 13 − 9; Боря is learning 7 + 5, knows 2 + 2 and needs work
// on 13 − 9; Вика knows all three, 2 + 2 since before the last week.
class ClassFactsTest : public DiaryFixture {
protected:
    // In these journals a child knows a fact after answering it right at the first try on two
    // different days. Боря has 7 + 5 on the 21st only, so he is still learning it. Changing a date
    // here can change the expected counts in every test below.
    void SetUp() override {
        const QString pc1 = QStringLiteral("PC1-school.trimbola.sqlite3");
        const QString pc2 = QStringLiteral("PC2-school.trimbola.sqlite3");
        // Each Play is one run from its first answer to its last, so a child's separate days go in
        // as separate calls.
        class_.Play(pc1, "Аня", {Right(At(Dec14, 9, 0), 7, 5, "12")});
        std::vector<AnswerRecord> anya{Right(At(Dec21, 9, 0), 7, 5, "12")};
        for (const AnswerRecord& answer : Missed13Minus9(Dec21)) {
            anya.push_back(answer);
        }
        class_.Play(pc1, "Аня", anya);
        class_.Play(pc2, "Боря", {Right(At(Dec14, 10, 0), 2, 2, "4")});
        std::vector<AnswerRecord> borya{Right(At(Dec21, 10, 0), 2, 2, "4"),
                                        Right(At(Dec21, 10, 1), 7, 5, "12")};
        // Taken by value because the time is changed. The 3,600,000 ms are one hour: 9:01 and 9:02
        // become 10:01 and 10:02, so the run that starts at 10:00 does not end before it began.
        for (AnswerRecord answer : Missed13Minus9(Dec21)) {
            answer.Time.UtcMs += 3'600'000;
            borya.push_back(answer);
        }
        class_.Play(pc2, "Боря", borya);
        class_.Play(pc2, "Вика",
                    {Right(At(Dec14, 11, 0), 2, 2, "4"), Right(At(Dec14, 11, 1), 7, 5, "12")});
        // Her second day with 2 + 2, still before the last week; this is why that fact is not
        // among her gains there.
        class_.Play(pc2, "Вика", {Right(At(Dec15, 11, 0), 2, 2, "4")});
        class_.Play(pc1, "Вика", {Minus(Right(At(Dec20, 11, 0), 13, 9, "4"))});
        class_.Play(pc1, "Вика", {Minus(Right(At(Dec21, 11, 0), 13, 9, "4"))});
        // Her first 7 + 5 is in the other computer's journal, so she knows it only if the two
        // files are merged under her name.
        class_.Play(pc1, "Вика", {Right(At(Dec22, 11, 0), 7, 5, "12")});
    }

    // Call this after the journals are written and before any of the helpers below, which read
    // through window_. The day is pinned so that the periods do not move with the clock.
    ClassWindow& Open() {
        window_ = std::make_unique<ClassWindow>(class_.Folder());
        window_->SetToday(Dec24);
        window_->show();
        // EXPECT and not ASSERT, which needs a function that returns void.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        // The folder is read while the event loop runs; until the window is no longer busy the
        // models may not hold its figures.
        EXPECT_TRUE(WaitFor([this] { return !window_->Busy(); }));
        return *window_;
    }
    // The name and the type must both match a widget of the window, since findChild gives null
    // otherwise.
    template <typename T> T* Child(const char* name) const {
        return window_->findChild<T*>(QString::fromLatin1(name));
    }
    // The row is the first operand and the column the second, so 13 − 9 is read at row 13, column
    // 9. The role picks the shown text, the tooltip or the text for a screen reader.
    std::string CellText(const char* grid, int first, int second,
                         int role = Qt::DisplayRole) const {
        return Child<QTableView>(grid)
            ->model()
            ->index(first, second)
            .data(role)
            .toString()
            .toStdString();
    }
    // The "Знает" column, by the children's names in their order.
    QStringList KnownColumn() const {
        // Taken from the model the table shows, so the rows come in the order on the screen.
        const QAbstractItemModel* model = Child<QTableView>("childrenTable")->model();
        QStringList known;
        for (int row = 0; row < model->rowCount(); ++row) {
            known << model->index(row, ClassModel::Name).data().toString() + QLatin1Char(' ') +
                         model->index(row, ClassModel::Known).data().toString();
        }
        return known;
    }
    // The texts keep the list's order, so comparing them joined checks the ranking too.
    QStringList Hardest() const {
        QStringList texts;
        const QAbstractItemModel* list = Child<QListView>("hardestList")->model();
        for (int row = 0; row < list->rowCount(); ++row) {
            texts << list->index(row, 0).data().toString();
        }
        return texts;
    }

    // Declared before window_ and so destroyed after it: the temporary folder outlives the window
    // that reads it.
    ClassFolderFixture class_;
    std::unique_ptr<ClassWindow> window_;
};

TEST_F(ClassFactsTest, EachCellTellsHowManyOfThoseWhoMetItKnowIt) {
    Open();
    // All three met 7 + 5, and Аня and Вика know it.
    EXPECT_EQ(CellText("additionGrid", 7, 5), "2/3");
    // Аня never met 2 + 2, so she is left out of the count below as well as above: 2/2 and not
    // 2/3.
    EXPECT_EQ(CellText("additionGrid", 2, 2), "2/2");
    EXPECT_EQ(CellText("additionGrid", 3, 3), "");
    // Only Вика knows it; Аня and Боря each missed it once, which gives the two in the tooltip.
    EXPECT_EQ(CellText("subtractionGrid", 13, 9), "1/3");
    EXPECT_EQ(CellText("subtractionGrid", 13, 9, Qt::ToolTipRole),
              "13 минус 9 равно 4: знают 1 из 3 встречавших, ошибка у 2");
    // The cell looks empty, yet a screen reader still gets the fact and is told that nobody met
    // it.
    EXPECT_EQ(CellText("additionGrid", 3, 3, Qt::AccessibleTextRole),
              "3 плюс 3 равно 6: никто не встречал");
    // The more know it, the darker.
    const auto lightness = [this](const char* grid, int first, int second) {
        return Child<QTableView>(grid)
            ->model()
            ->index(first, second)
            .data(Qt::BackgroundRole)
            .value<QBrush>()
            .color()
            .lightness();
    };
    // The shares are 2/2, 2/3 and 1/3, so lightness must rise in that order.
    EXPECT_LT(lightness("additionGrid", 2, 2), lightness("additionGrid", 7, 5));
    EXPECT_LT(lightness("additionGrid", 7, 5), lightness("subtractionGrid", 13, 9));

    // Known by every child who met it, 2 + 2 is no hard fact.
    EXPECT_EQ(Hardest().join(QLatin1Char('|')).toStdString(),
              "13 − 9 = 4: ошибка у 2, знают 1 из 3|7 + 5 = 12: ошибка у 0, знают 2 из 3");
    EXPECT_TRUE(Child<QLabel>("legend")->text().contains(QStringLiteral("не дольше 6 с")));
}

TEST_F(ClassFactsTest, TheChildrensListSaysWhatEachKnowsAndTheChangeOverThePeriod) {
    Open();
    auto* table = Child<QTableView>("childrenTable");
    EXPECT_EQ(
        table->model()->headerData(ClassModel::Known, Qt::Horizontal).toString().toStdString(),
        "Знает");
    // Over the whole time nothing was known beforehand, so each gain equals the total.
    EXPECT_EQ(KnownColumn().join(QLatin1Char('|')).toStdString(),
              "Аня 1 (+1)|Боря 1 (+1)|Вика 3 (+3)");
    // Over the last week: Вика knew 2 + 2 before it, Боря did not yet.
    auto* range = Child<QComboBox>("rangeBox");
    // The box needs the focus for the key; Up picks the entry above, the last week.
    range->setFocus();
    QTest::keyClick(range, Qt::Key_Up);
    // The new period makes the window busy again, and the column is only worth reading once that
    // is over.
    ASSERT_TRUE(WaitFor([this] { return !window_->Busy(); }));
    EXPECT_EQ(KnownColumn().join(QLatin1Char('|')).toStdString(),
              "Аня 1 (+1)|Боря 1 (+1)|Вика 3 (+2)");
    // Ranked by what they know when the column is clicked.
    QHeaderView* header = table->horizontalHeader();
    // The middle of the section in the viewport's coordinates, where the click has to land.
    const int x = header->sectionViewportPosition(ClassModel::Known) +
                  header->sectionSize(ClassModel::Known) / 2;
    // The second click turns the order round, which puts Вика with her three facts on top.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    EXPECT_EQ(table->model()->index(0, ClassModel::Name).data().toString().toStdString(), "Вика");
}

TEST_F(ClassFactsTest, KeysAndTheMouseWalkTheMapAndTheReaderHearsTheCells) {
    Open();
    auto* tabs = Child<QTabWidget>("gridTabs");
    tabs->tabBar()->setFocus();
    QTest::keyClick(tabs->tabBar(), Qt::Key_Right);
    EXPECT_EQ(tabs->currentIndex(), 1);
    // Tab goes to whichever widget has the focus, and must lead from the tab bar straight into the
    // grid of the chosen page.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    auto* subtractions = Child<QTableView>("subtractionGrid");
    EXPECT_EQ(QApplication::focusWidget(), subtractions);
    // Starts one column to the left, so that a single Right has to arrive at 13 − 9.
    subtractions->setCurrentIndex(subtractions->model()->index(13, 8));
    QTest::keyClick(subtractions, Qt::Key_Right);
    const QModelIndex cell = subtractions->currentIndex();
    EXPECT_EQ(cell, subtractions->model()->index(13, 9));
    // The name heard for the cell is the same sentence as its tooltip, not the bare 1/3.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(subtractions);
    EXPECT_EQ(table->tableInterface()->cellAt(13, 9)->text(QAccessible::Name).toStdString(),
              "13 минус 9 равно 4: знают 1 из 3 встречавших, ошибка у 2");

    // The additions must be the page in front before the mouse can reach them.
    tabs->setCurrentIndex(0);
    auto* additions = Child<QTableView>("additionGrid");
    const QModelIndex sevenPlusFive = additions->model()->index(7, 5);
    // visualRect is in viewport coordinates, so the cell is scrolled into view first; otherwise
    // the click could fall outside.
    additions->scrollTo(sevenPlusFive);
    QTest::mouseClick(additions->viewport(), Qt::LeftButton, {},
                      additions->visualRect(sevenPlusFive).center());
    EXPECT_EQ(additions->currentIndex(), sevenPlusFive);
    // Tab leaves the grid for the next widget. The default of QTableView would move to the next
    // cell and hold the keyboard user inside.
    QTest::keyClick(additions, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Child<QListView>("hardestList"));
}

// The map says what the facts' own reading of the folder says, cell by cell and child by child.
TEST_F(ClassFactsTest, TheMapAgreesWithTheFactsOfTheFolder) {
    Open();
    const ClassData data = class_.Load();
    // Worked out apart from the window, with the same day and the default limit for a quick
    // answer, so that both sides should agree.
    const ClassFacts facts = MapClassFacts(data, FactOptions{DefaultQuickSeconds, {}, Dec24});
    for (int index = 0; index < FactCount; ++index) {
        const auto fact = FactAt(index);
        const char* grid = fact.Addition ? "additionGrid" : "subtractionGrid";
        EXPECT_EQ(CellText(grid, fact.FirstOperand, fact.SecondMagnitude),
                  ClassCellText(facts.Of(fact)).toStdString())
            << FactText(fact);
    }
    const QAbstractItemModel* model = Child<QTableView>("childrenTable")->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        // The row is no index into the facts, as the table can be sorted, so the player's own
        // index is taken from the role.
        const auto player = model->index(row, 0).data(ClassModel::PlayerRole).toUInt();
        // The space after the number keeps a count of 1 from matching a text that begins with 10.
        EXPECT_TRUE(
            model->index(row, ClassModel::Known)
                .data()
                .toString()
                .startsWith(QString::number(facts.Players.at(player).Count(FactState::Fluent)) +
                            QLatin1Char(' ')));
    }
}

} // namespace
