// SPDX-License-Identifier: GPL-3.0-or-later
// The class window over folders a class filled carelessly: thousands of junk files, an endless
// view, long names, and a teacher's computer in another time zone than the children's.
#include "tests/diary/ClassFolderFixture.h"
#include "tests/diary/DiaryFixture.h"
#include "tests/diary/ModalDialogs.h"

#include "diary/window/ClassModel.h"
#include "diary/window/ClassWindow.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>

#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <fstream>

namespace {

// Each test fills a class folder through class_, opens a ClassWindow over it and reads the outcome
// from child widgets found by object name. Open() fixes today at 24 December 2026 and comes back
// once the window is no longer busy, so what follows it reads finished tables. The cancel test
// makes its window by itself, because it has to click while the reading still runs. Handlers for
// modal dialogs are set up before the click that brings the dialog up.
constexpr LocalDay Dec24{2026, 12, 24};
// The days of the period test, which Windows does not run.
[[maybe_unused]] constexpr LocalDay Nov24{2026, 11, 24};
[[maybe_unused]] constexpr LocalDay Nov25{2026, 11, 25};

class ClassWindowGuardTest : public DiaryFixture {
protected:
    ClassWindow& Open(const QString& folder) {
        window_ = std::make_unique<ClassWindow>(folder);
        // Fixes the end of the period, so the figures do not depend on the day the test runs.
        window_->SetToday(Dec24);
        window_->show();
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
        // returning a reference cannot do.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        EXPECT_TRUE(WaitFor([this] { return !window_->Busy(); }));
        return *window_;
    }

    // findChild gives null unless both the type and the object name match, so a widget renamed in
    // the window has to be renamed here too.
    template <typename T> T* Child(const char* name) const {
        return window_->findChild<T*>(QString::fromLatin1(name));
    }

    ClassFolderFixture class_;
    // Declared after class_ and so destroyed before it: the window is gone before the folder
    // fixture is.
    std::unique_ptr<ClassWindow> window_;
};

TEST_F(ClassWindowGuardTest, TwentyThousandJunkFilesKeepTheWindowOnTheScreen) {
    class_.Play(QStringLiteral("PC1-school.trimbola.sqlite3"), "Аня",
                {Right(At(Dec24, 9, 0), 2, 2, "4")});
    for (int i = 0; i < 20000; ++i) {
        // The stream is a temporary, closed at the end of the statement, so the 20000 files are
        // never open together.
        std::ofstream(class_.File(QStringLiteral("junk%1.sqlite3").arg(i)).toStdString()) << "x";
    }
    Open(class_.Folder());
    EXPECT_LE(window_->height(), 800);
    // Qt bounds the first size of a top-level window by the screen; the hint tells what the layout
    // asked for before that.
    EXPECT_LE(window_->sizeHint().height(), 800);
    auto* line = Child<QLabel>("problemLine");
    // Line breaks are counted, not lines: n breaks part n + 1 lines, which leaves room for one
    // line beyond ShownProblemLines.
    EXPECT_LE(line->text().count(QLatin1Char('\n')), ClassWindow::ShownProblemLines);
    EXPECT_TRUE(line->text().contains(QStringLiteral("«Подробнее…»")))
        << line->text().toStdString();
    auto* details = Child<QPushButton>("detailsButton");
    ASSERT_TRUE(details->isVisible());

    QString detailed;
    // Has to be waiting before the click. The text is copied out while the box still exists.
    WhenModal<QMessageBox>([&detailed](QMessageBox* box) {
        detailed = box->detailedText();
        box->close();
    });
    QTest::mouseClick(details, Qt::LeftButton);
    // One line for each junk file with no break after the last, and none for Аня's good journal:
    // 20000 lines have 19999 breaks.
    EXPECT_EQ(detailed.count(QLatin1Char('\n')), 19999);
    EXPECT_TRUE(detailed.contains(QStringLiteral("junk19999.sqlite3: не дневник Тримболы.")));
}

TEST_F(ClassWindowGuardTest, CancelEndsTheReadingOfAnEndlessViewAtOnce) {
    const QString endless = QStringLiteral("PC2-school.trimbola.sqlite3");
    class_.Play(endless, "Вера", {Right(At(Dec24, 9, 0), 2, 2, "4")});
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(class_.File(endless).toUtf8().constData(), &db), SQLITE_OK);
    // The recursive part has no LIMIT, so the view yields x = 1, 2, 3 and on without end, and a
    // reader waiting for the last row would never finish.
    ASSERT_EQ(sqlite3_exec(db,
                           "DROP TABLE answers; CREATE VIEW answers AS WITH RECURSIVE n(x) AS "
                           "(SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT x AS id, 1 AS run, "
                           "1 AS player, x AS utc_ms, 0 AS offset_s, 1 AS language, "
                           "2 AS first_operand, 2 AS second_magnitude, 1 AS addition, "
                           "'4' AS typed, 1 AS think_ms, 1 AS outcome, 0 AS wrong_before FROM n;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    // Copies enough that the reading is under way when the button is clicked.
    class_.Play(QStringLiteral("PC1-school.trimbola.sqlite3"), "Аня",
                {Right(At(Dec24, 9, 0), 2, 2, "4")});
    for (int i = 0; i < 400; ++i) {
        class_.Copy(QStringLiteral("PC1-school.trimbola.sqlite3"),
                    QStringLiteral("copy%1.sqlite3").arg(i));
    }
    // Open() would not do here: it waits for the reading to end before the button could be
    // clicked.
    window_ = std::make_unique<ClassWindow>(class_.Folder());
    window_->show();
    QTest::mouseClick(Child<QPushButton>("cancelButton"), Qt::LeftButton);
    // Within a second, however the files read on.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window_->Busy(); }, 1000));
    EXPECT_EQ(Child<QLabel>("problemLine")->text(), QStringLiteral("Чтение папки отменено."));
}

TEST_F(ClassWindowGuardTest, LongFolderAndNamesAreCutInTheMiddleAndToldWhole) {
#ifdef Q_OS_WIN
    // The whole path, since Windows opens no file whose path is longer than 260 characters.
    const qsizetype length = 225 - QDir(class_.Folder()).filePath(QString()).size();
#else
    // Common file systems allow 255 bytes in a name. The one Cyrillic letter takes two bytes in
    // UTF-8, so 250 characters are 251 bytes.
    const qsizetype length = 250;
#endif
    const QString folder =
        QDir(class_.Folder())
            .filePath(QString(length - 4, QLatin1Char('k')) + QStringLiteral("2б-1"));
    ASSERT_TRUE(QDir().mkpath(folder));
    std::string longName = "Анна-Мария";
    // Measured as a QString, since std::string counts bytes and a Cyrillic letter has two.
    while (QString::fromStdString(longName).size() < 100) {
        longName += " Петровна";
    }
    // Ten rounds give 10 + 10 * 9 = 100 characters, so nothing is cut now; the line holds the
    // length at 100 if the parts change.
    longName = QString::fromStdString(longName).left(100).toStdString();
    RecordRun((folder + QStringLiteral("/PC1-school.trimbola.sqlite3")).toStdString(), longName,
              At(Dec24, 9, 0), At(Dec24, 9, 0), {Right(At(Dec24, 9, 0), 2, 2, "4")});
    Open(folder);
    EXPECT_LE(window_->width(), 1280);
    EXPECT_LE(window_->sizeHint().width(), 1280);
    EXPECT_LE(window_->minimumSizeHint().width(), 1280);

    auto* label = Child<QLabel>("folderLabel");
    // U+2026 is the ellipsis that stands where the middle was cut.
    EXPECT_TRUE(label->text().contains(QChar(0x2026))) << label->text().toStdString();
    EXPECT_EQ(label->toolTip(), QDir::toNativeSeparators(folder));
    EXPECT_TRUE(label->accessibleName().contains(QDir::toNativeSeparators(folder)));
    const QModelIndex cell =
        Child<QTableView>("childrenTable")->model()->index(0, ClassModel::Name);
    // This is the display role, so the model itself shortens the name, whatever the width of the
    // column.
    EXPECT_TRUE(cell.data().toString().contains(QChar(0x2026)));
    EXPECT_EQ(cell.data(Qt::ToolTipRole).toString(), QString::fromStdString(longName));
    EXPECT_EQ(cell.data(Qt::AccessibleTextRole).toString(), QString::fromStdString(longName));
}

#ifndef Q_OS_WIN
// The time zone of the teacher's computer for a while.
class TimeZoneAs {
public:
    // had_ is kept beside the value because an empty TZ and an unset one are different states to
    // go back to.
    explicit TimeZoneAs(const char* zone)
        : before_(qgetenv("TZ")), had_(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", zone);
        // Makes the C library read TZ again; changing the variable alone need not reach its local
        // time.
        tzset();
    }
    // Runs on an early return from a failed ASSERT too, so later tests in the process get their
    // zone back.
    ~TimeZoneAs() {
        if (had_) {
            qputenv("TZ", before_);
        } else {
            qunsetenv("TZ");
        }
        tzset();
    }
    TimeZoneAs(const TimeZoneAs&) = delete;
    TimeZoneAs& operator=(const TimeZoneAs&) = delete;
    TimeZoneAs(TimeZoneAs&&) = delete;
    TimeZoneAs& operator=(TimeZoneAs&&) = delete;

private:
    QByteArray before_;
    bool had_;
};

// Recorded at Moscow's +03:00, exported on a computer in New York: the 30 days end on the 24th
// and begin on the 25th of November by each answer's own calendar.
TEST_F(ClassWindowGuardTest, TheExportHoldsWhatTheListCountsInAnotherTimeZone) {
    const TimeZoneAs newYork("America/New_York");
    class_.Play(QStringLiteral("PC1-school.trimbola.sqlite3"), "Аня",
                {Right(At(Nov24, 23, 30), 2, 2, "4"), Right(At(Nov25, 0, 30), 3, 3, "6"),
                 Right(At(Dec24, 23, 30), 4, 4, "8")});
    Open(class_.Folder());
    const QModelIndex answers =
        Child<QTableView>("childrenTable")->model()->index(0, ClassModel::Answers);
    // The answer of 24 November 23:30 is out, the one an hour later is in. By New York's calendar
    // that one falls on 24 November at 16:30 and would be lost, leaving 1.
    EXPECT_EQ(answers.data().toString(), QStringLiteral("2"));

    const QString file = Folder() + QStringLiteral("/класс.csv");
    WhenModal<QFileDialog>([file](QFileDialog* dialog) {
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        name->setText(file);
        QTest::keyClick(name, Qt::Key_Return);
    });
    QTest::mouseClick(Child<QPushButton>("exportButton"), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([this] { return Child<QPushButton>("exportButton")->isEnabled(); }));
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QStringList lines =
        QString::fromUtf8(saved.readAll().mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The heading and the two answers that the list counted.
    ASSERT_EQ(lines.size(), 3) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("2026-11-25T00:30:00+03:00;")));
    EXPECT_TRUE(lines.at(2).startsWith(QStringLiteral("2026-12-24T23:30:00+03:00;")));
}
#endif

} // namespace
