// SPDX-License-Identifier: GPL-3.0-or-later
// The class window over a real folder, driven by mouse and keys.
#include "tests/diary/ClassFolderFixture.h"
#include "tests/diary/DiaryFixture.h"
#include "tests/diary/ModalDialogs.h"
#include "tests/diary/TypeText.h"

#include "diary/window/ClassModel.h"
#include "diary/window/ClassWindow.h"
#include "diary/window/RemovePlayerDialog.h"
#include "platform/RemovalRequests.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTest>

namespace {

// SetUp lays out two good journals and a broken one, and most tests then call Open(), which fixes
// today at 24 December 2026 and waits until the reading is over. Tests act through real clicks and
// keys, wait for Busy() to end again where an action starts more reading, and compare the text of
// the table models. Женя plays on both computers, so her row shows whether journals are merged by
// name. Some tests also compare checksums of the folder to see that the window leaves its files as
// they were.
constexpr LocalDay Dec21{2026, 12, 21};
constexpr LocalDay Dec24{2026, 12, 24};

// Four answers on a day, 13 - 9 missed once.
std::vector<AnswerRecord> Lesson(LocalDay day, int hour) {
    // Minutes 0 to 3 of the hour. The last two answers belong to one exercise, 13 - 9, typed as 5
    // and then as 4, so a lesson has four answers but three exercises, two of them right at once.
    std::vector<AnswerRecord> answers{Right(At(day, hour, 0), 2, 2, "4"),
                                      Right(At(day, hour, 1), 3, 3, "6"),
                                      Wrong(At(day, hour, 2), 13, 9, "5")};
    AnswerRecord right = Right(At(day, hour, 3), 13, 9, "4");
    // Both tries must be subtractions with the same operands, or they would not be one exercise.
    right.Asked.Addition = false;
    right.WrongBefore = 1;
    // Has to come before push_back: until then back() is still the wrong answer.
    answers.back().Asked.Addition = false;
    answers.push_back(right);
    return answers;
}

class ClassWindowTest : public DiaryFixture {
public:
    ClassWindowTest() {
        // The file dialog keeps its state in Qt's own settings: in this test's folder.
        for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            // setPath does not reach QSettings objects that already exist, so it is called before
            // a test makes its window.
            QSettings::setPath(format, QSettings::UserScope, Folder());
        }
    }
    ~ClassWindowTest() override {
        // Qt's file dialog saves under QtProject. Pending changes are written here, while the
        // DiaryFixture part that gives Folder() still exists.
        QSettings(QSettings::UserScope, QStringLiteral("QtProject")).sync();
    }
    ClassWindowTest(const ClassWindowTest&) = delete;
    ClassWindowTest& operator=(const ClassWindowTest&) = delete;
    ClassWindowTest(ClassWindowTest&&) = delete;
    ClassWindowTest& operator=(ClassWindowTest&&) = delete;

protected:
    // Four lessons make sixteen answers, two lessons in each journal. The tests count on the days
    // and hours: Женя's are 21 December at 9 and 24 December at 10.
    void SetUp() override {
        class_.Play(QStringLiteral("PC1-school.trimbola.sqlite3"), "Женя", Lesson(Dec21, 9));
        class_.Play(QStringLiteral("PC1-school.trimbola.sqlite3"), "Аня", Lesson(Dec21, 10));
        class_.Play(QStringLiteral("PC2-school.trimbola.sqlite3"), "Ёлкин", Lesson(Dec24, 9));
        class_.Play(QStringLiteral("PC2-school.trimbola.sqlite3"), "Женя", Lesson(Dec24, 10));
        // Not a database, so it shows up as a problem and is not among the 2 computers that the
        // removal messages count.
        class_.Write(QStringLiteral("PC3-school.trimbola.sqlite3"), "broken");
    }

    ClassWindow& Open() {
        window_ = std::make_unique<ClassWindow>(class_.Folder());
        // The 30 days shown at first then end on the day of the second computer's lessons.
        window_->SetToday(Dec24);
        window_->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        EXPECT_TRUE(WaitFor([this] { return !window_->Busy(); }));
        return *window_;
    }

    template <typename T> T* Child(const char* name) const {
        return window_->findChild<T*>(QString::fromLatin1(name));
    }
    // Reads what the model gives for display. An empty string may mean an empty cell as well as an
    // index outside the table.
    QString CellText(const char* table, int row, int column) const {
        return Child<QTableView>(table)->model()->index(row, column).data().toString();
    }
    // Goes through the model that the view shows, so the names come in the order on the screen,
    // also after sorting.
    QStringList Names() const {
        QStringList names;
        for (int row = 0; row < Child<QTableView>("childrenTable")->model()->rowCount(); ++row) {
            names << CellText("childrenTable", row, ClassModel::Name);
        }
        return names;
    }
    void ClickRow(int row) {
        auto* table = Child<QTableView>("childrenTable");
        const QRect cell = table->visualRect(table->model()->index(row, ClassModel::Name));
        // visualRect is in the viewport's coordinates, so the click goes to the viewport and not
        // to the table. The row has to be scrolled into view.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        // Choosing a child may start more reading; the caller finds the child's tables filled.
        EXPECT_TRUE(WaitFor([this] { return !window_->Busy(); }));
    }

    ClassFolderFixture class_;
    // Destroyed before class_, as members go in reverse order, so no window outlives the folder it
    // reads.
    std::unique_ptr<ClassWindow> window_;
};

TEST_F(ClassWindowTest, ListsTheChildrenOfEveryComputerByName) {
    Open();
    // Plain code point order would put Ёлкин first, since Ё (U+0401) comes before А (U+0410). The
    // list follows the alphabet instead.
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("Аня"), QStringLiteral("Ёлкин"),
                                    QStringLiteral("Женя")}));
    // -1 means that no column carries the sort arrow: the order by name is not shown as a ranking.
    EXPECT_EQ(Child<QTableView>("childrenTable")->horizontalHeader()->sortIndicatorSection(), -1);
    // Женя played on both computers: two days, six exercises, four right at once.
    EXPECT_EQ(CellText("childrenTable", 2, ClassModel::LastPlayed),
              QStringLiteral("24.12.2026 10:03"));
    EXPECT_EQ(CellText("childrenTable", 2, ClassModel::Days), QStringLiteral("2"));
    EXPECT_EQ(CellText("childrenTable", 2, ClassModel::Answers), QStringLiteral("6"));
    // 4 of 6 exercises is 66.7 %, rounded to the nearest whole.
    EXPECT_EQ(CellText("childrenTable", 2, ClassModel::FirstTry), QStringLiteral("67 %"));
    // Each of her two lessons lasts from minute 0 to minute 3, so 3 + 3.
    EXPECT_EQ(CellText("childrenTable", 2, ClassModel::Played), QStringLiteral("6 мин"));
    EXPECT_TRUE(
        CellText("childrenTable", 2, ClassModel::MostMissed).startsWith(QStringLiteral("13")));
    EXPECT_FALSE(Child<QProgressBar>("progressBar")->isVisible());

    // The unreadable journal is told about here and does not keep the others from being listed.
    auto* problems = Child<QLabel>("problemLine");
    EXPECT_TRUE(problems->isVisible());
    EXPECT_TRUE(problems->text().contains(QStringLiteral("PC3-school.trimbola.sqlite3")))
        << problems->text().toStdString();
    EXPECT_TRUE(problems->text().contains(QStringLiteral("PC3"))) << problems->text().toStdString();
}

// A request to remove Женя from the whole class, which neither computer has applied yet.
TEST_F(ClassWindowTest, LeavesOutWhatARemovalRequestCoversAndTellsHowFarItHasCome) {
    // Opening a file for writing does not create its folder, so the folder comes first.
    ASSERT_TRUE(QDir(class_.Folder()).mkpath(QString::fromLatin1(RemovalsFolder)));
    QFile request(class_.File(QStringLiteral("removals/20261223T120000Z-abcdef.trimbola-removal")));
    ASSERT_TRUE(request.open(QIODevice::WriteOnly));
    // The start of 24 December lies between her lessons: the one of the 21st is covered, the one
    // at 10:00 on the 24th is not.
    request.write(QByteArray::fromStdString(RemovalRequestText("Женя", At(Dec24, 0, 0).UtcMs)));
    // Flushes the text to the disk before the window reads the folder.
    request.close();
    Open();
    // Only the answers of the Женя who played after the request are left.
    ASSERT_EQ(Names().indexOf(QStringLiteral("Женя")), 2);
    EXPECT_EQ(CellText("childrenTable", 2, ClassModel::Days), QStringLiteral("1"));
    // Three of her six exercises, those of the second lesson.
    EXPECT_EQ(CellText("childrenTable", 2, ClassModel::Answers), QStringLiteral("3"));
    const QString problems = Child<QLabel>("problemLine")->text();
    EXPECT_TRUE(problems.contains(
        QStringLiteral("«Женя» удаляется во всём классе: удалено на 0 из 2 компьютеров.")))
        << problems.toStdString();
}

TEST_F(ClassWindowTest, RemovesTheChosenChildInTheWholeClassOnceTheNameIsTyped) {
    Open();
    EXPECT_FALSE(Child<QPushButton>("removeClassButton")->isEnabled());
    // Row 2 is Женя in the order by name.
    ClickRow(2);
    ASSERT_TRUE(Child<QPushButton>("removeClassButton")->isEnabled());
    QString asked;
    // Starts as true so that the check below fails if the dialog never opened and the handler
    // never ran.
    bool enabledHalfTyped = true;
    // Captures by reference, which works because asked and enabledHalfTyped live until the end of
    // the test.
    WhenModal<RemovePlayerDialog>([&](RemovePlayerDialog* dialog) {
        asked = dialog->findChild<QLabel*>(QStringLiteral("whatLabel"))->text();
        auto* remove = dialog->findChild<QPushButton*>(QStringLiteral("removeButton"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("nameEdit"));
        TypeText(name, QStringLiteral("Жен"));
        enabledHalfTyped = remove->isEnabled();
        // Adds the missing letter to the text already in the field; only the full name lets the
        // click on the button count.
        TypeText(name, QStringLiteral("я"));
        QTest::mouseClick(remove, Qt::LeftButton);
    });
    QTest::mouseClick(Child<QPushButton>("removeClassButton"), Qt::LeftButton);
    EXPECT_FALSE(enabledHalfTyped);
    EXPECT_TRUE(asked.contains(QStringLiteral("«Женя»"))) << asked.toStdString();
    ASSERT_TRUE(WaitFor([this] { return !window_->Busy(); }));

    const QDir requests(class_.File(QString::fromLatin1(RemovalsFolder)));
    const QStringList names = requests.entryList(QDir::Files);
    // One request for the whole class, not one for each computer she played on.
    ASSERT_EQ(names.size(), 1);
    QFile request(requests.filePath(names.front()));
    ASSERT_TRUE(request.open(QIODevice::ReadOnly));
    // The parser takes the file name as well as the text, so the request is checked under the name
    // it was saved with.
    const auto parsed =
        ParseRemovalRequest(names.front().toStdString(), request.readAll().toStdString());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->Player, "Женя");
    // Every answer of hers was recorded before the request.
    EXPECT_EQ(Names(), (QStringList{QStringLiteral("Аня"), QStringLiteral("Ёлкин")}));
    // She has left the list, but both journals still wait to apply the request, so its progress
    // stays in sight.
    const QString problems = Child<QLabel>("problemLine")->text();
    EXPECT_TRUE(problems.contains(QStringLiteral("удалено на 0 из 2 компьютеров.")))
        << problems.toStdString();
}

// Ёлкин's journal copied from PC4 while he played: his answers are in its log only.
TEST_F(ClassWindowTest, CountsEveryAnswerOfAJournalCopiedWithItsLog) {
    class_.CopyLive(QStringLiteral("PC4-school.trimbola.sqlite3"), "Ёлкин", Lesson(Dec24, 11));
    const auto before = class_.Checksums();
    // Without the log in the folder, the test would pass without trying what it is for.
    ASSERT_TRUE(before.contains(QStringLiteral("PC4-school.trimbola.sqlite3-wal")));
    Open();
    ASSERT_EQ(Names().indexOf(QStringLiteral("Ёлкин")), 1);
    // Three exercises on each computer.
    EXPECT_EQ(CellText("childrenTable", 1, ClassModel::Answers), QStringLiteral("6"));
    EXPECT_EQ(CellText("childrenTable", 1, ClassModel::LastPlayed),
              QStringLiteral("24.12.2026 11:03"));
    const QString problems = Child<QLabel>("problemLine")->text();
    EXPECT_FALSE(problems.contains(QStringLiteral("PC4"))) << problems.toStdString();
    // Closing the last connection to an SQLite database can merge its log into it and delete the
    // log. The checksums are therefore compared only after the window and what it holds are gone.
    window_.reset();
    EXPECT_EQ(class_.Checksums(), before);
}

TEST_F(ClassWindowTest, ShowsTheChosenChildsDaysAndMisses) {
    Open();
    EXPECT_FALSE(Child<QWidget>("tabs")->isEnabled());
    ClickRow(2);
    EXPECT_EQ(window_->ChosenChild(), QStringLiteral("Женя"));
    auto* days = Child<QTableView>("daysTable");
    // One row for each day of the period, days without play included.
    ASSERT_EQ(days->model()->rowCount(), 30);
    // Newest first: a day on each computer, none between.
    EXPECT_EQ(CellText("daysTable", 0, 1), QStringLiteral("3"));
    // Row 0 is the 24th, so row 1 is the 23rd and row 3 the 21st. A day without answers shows an
    // empty cell, not a 0.
    EXPECT_EQ(CellText("daysTable", 1, 1), QString());
    EXPECT_EQ(CellText("daysTable", 3, 1), QStringLiteral("3"));
    // 13 - 9 was missed on both days and is still one row.
    ASSERT_EQ(Child<QTableView>("missedTable")->model()->rowCount(), 1);

    // A week holds only the day on the second computer; the child stays chosen.
    auto* range = Child<QComboBox>("rangeBox");
    range->setFocus();
    // The Up key picks the entry above the current one, here the first in the list.
    QTest::keyClick(range, Qt::Key_Up);
    EXPECT_TRUE(WaitFor([this] { return !window_->Busy(); }));
    EXPECT_EQ(range->currentIndex(), 0);
    // From 24 December back to the 18th.
    EXPECT_EQ(days->model()->rowCount(), 7);
    EXPECT_EQ(window_->ChosenChild(), QStringLiteral("Женя"));
}

TEST_F(ClassWindowTest, RanksOnlyWhenAColumnIsClicked) {
    Open();
    auto* table = Child<QTableView>("childrenTable");
    QHeaderView* header = table->horizontalHeader();
    // The middle of the column's heading, in the coordinates of the header's viewport.
    const int x = header->sectionViewportPosition(ClassModel::Answers) +
                  header->sectionSize(ClassModel::Answers) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    // The second click on the same column turns its order round, so the largest number is on top:
    // Женя's 6 before 3 and 3.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    EXPECT_EQ(header->sortIndicatorSection(), ClassModel::Answers);
    EXPECT_EQ(Names().front(), QStringLiteral("Женя"));
}

TEST_F(ClassWindowTest, SavesTheClassAsCsvWithEachComputer) {
    Open();
    const QString file = Folder() + QStringLiteral("/класс.csv");
    WhenModal<QFileDialog>([file](QFileDialog* dialog) {
        // The name of the line edit inside Qt's own file dialog; a dialog of the system has no
        // such child.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        name->setText(file);
        QTest::keyClick(name, Qt::Key_Return);
    });
    // Taken before the export, so the last check covers the reading that the export does.
    const auto before = class_.Checksums();
    QTest::mouseClick(Child<QPushButton>("exportButton"), Qt::LeftButton);
    // The button coming back is taken as the sign that the file is complete.
    ASSERT_TRUE(WaitFor([this] { return Child<QPushButton>("exportButton")->isEnabled(); }));
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QStringList lines =
        QString::fromUtf8(saved.readAll().mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The heading and sixteen answers. Each try has its own line here, while the table counts
    // exercises.
    ASSERT_EQ(lines.size(), 17);
    EXPECT_TRUE(lines.front().endsWith(QStringLiteral(";Компьютер")));
    // The first line is from a lesson of the 21st, played on PC1, and the last from the 24th on
    // PC2.
    EXPECT_TRUE(lines.at(1).endsWith(QStringLiteral(";PC1"))) << lines.at(1).toStdString();
    EXPECT_TRUE(lines.back().endsWith(QStringLiteral(";PC2"))) << lines.back().toStdString();
    EXPECT_EQ(class_.Checksums(), before);
}

TEST_F(ClassWindowTest, ReadingCanBeCancelled) {
    // Enough copies that reading them all takes longer than a click.
    for (int i = 0; i < 400; ++i) {
        class_.Copy(QStringLiteral("PC1-school.trimbola.sqlite3"),
                    QStringLiteral("copy%1.sqlite3").arg(i));
    }
    // Made without Open(), which would wait for the end of the very reading that is to be
    // cancelled.
    window_ = std::make_unique<ClassWindow>(class_.Folder());
    window_->show();
    auto* cancel = Child<QPushButton>("cancelButton");
    EXPECT_TRUE(cancel->isVisible());
    QTest::mouseClick(cancel, Qt::LeftButton);
    // The checks below hold only after the reading has stopped.
    ASSERT_TRUE(WaitFor([this] { return !window_->Busy(); }));
    EXPECT_FALSE(cancel->isVisible());
    EXPECT_EQ(Child<QLabel>("problemLine")->text(), QStringLiteral("Чтение папки отменено."));
    // Children read before the click are not shown: a part of the class could be taken for the
    // whole.
    EXPECT_EQ(Child<QTableView>("childrenTable")->model()->rowCount(), 0);
    // The teacher can choose a folder again after cancelling.
    EXPECT_TRUE(Child<QPushButton>("folderButton")->isEnabled());
}

TEST_F(ClassWindowTest, TheDiaryOpensTheClassFolder) {
    // The dialog starts at the folder the trainers write into.
    const QString folder = class_.Folder();
    // Written before OpenWindow(), so the diary finds the folder in its settings from the start.
    settings_.Write({TestSettings::Text(QStringLiteral("ClassFolder"), folder)});
    DiaryWindow& diary = OpenWindow();
    QString offered;
    WhenModal<QFileDialog>([&offered](QFileDialog* dialog) {
        offered = dialog->directory().absolutePath();
        // Queued, so the dialog closes after the handler has returned and not in the middle of it.
        // It is called by name because QFileDialog declares accept as protected.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    });
    QTest::mouseClick(Find<QPushButton>("openClassButton"), Qt::LeftButton);
    // Compared as QDir, so a different spelling of the same path does not fail the test.
    EXPECT_EQ(QDir(offered), QDir(folder)) << offered.toStdString();
    // findChild looks among descendants only, so the class window has to be a child of the diary;
    // isWindow then tells that it still stands on its own.
    auto* opened = diary.findChild<ClassWindow*>();
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->isWindow());
    EXPECT_EQ(QDir(opened->Folder()), QDir(folder));
    ASSERT_TRUE(WaitFor([opened] { return !opened->Busy(); }));
    EXPECT_EQ(opened->findChild<QTableView*>(QStringLiteral("childrenTable"))->model()->rowCount(),
              3);
}

} // namespace
