// SPDX-License-Identifier: GPL-3.0-or-later
// The weekly report's print preview, opened from the real diary window and driven with keys and
// the mouse.
#include "diary/report/ReportPreview.h"
#include "diary/window/ClassWindow.h"
#include "tests/diary/ClassFolderFixture.h"
#include "tests/diary/DiaryFixture.h"
#include "tests/diary/ModalDialogs.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

using Outcome = JournalOutcome;

// Starts each test with two children's answers in the same week and the diary window open on them.
// The tests then click the report button and act on the preview from inside its own modal loop.
class ReportPreviewTest : public DiaryFixture {
protected:
    void SetUp() override {
        // The last completed week before the fixture's today: 14.12 to 20.12.2026.
        Record("Маша", At({2026, 12, 15}, 10, 0), At({2026, 12, 15}, 10, 20),
               {Exercise(::Answer(At({2026, 12, 15}, 10, 1), Outcome::Correct), 3, 7, true, 5)});
        Record("Петя", At({2026, 12, 16}, 11, 0), At({2026, 12, 16}, 11, 5),
               {Exercise(::Answer(At({2026, 12, 16}, 11, 1), Outcome::TryAgain), 3, 9, false, 4),
                Exercise(::Answer(At({2026, 12, 16}, 11, 2), Outcome::Reveal, 1), 3, 9, false, 4)});
        // Opened after the recording, so the window finds both children's answers from the start.
        OpenWindow();
    }

    // Finds the button by the text of its default action, which must match to the letter, ellipsis
    // included. Tool buttons without an action are skipped, and null means there is no such
    // button.
    static QToolButton* SaveButton(ReportPreview* preview) {
        for (auto* button : preview->findChildren<QToolButton*>()) {
            if (button->defaultAction() != nullptr &&
                button->defaultAction()->text() == QStringLiteral("Сохранить как PDF…")) {
                return button;
            }
        }
        return nullptr;
    }
};

TEST_F(ReportPreviewTest, ShowsTheLastWeekChoosesAnotherSavesItAndCloses) {
    const QString file = Folder() + QStringLiteral("/неделя.pdf");
    bool shown = false;
    // Handed over before the click that opens the preview, because that click returns only when
    // the preview has closed.
    WhenModal<ReportPreview>([&](ReportPreview* preview) {
        shown = true;
        EXPECT_EQ(preview->Week().Monday, (LocalDay{2026, 12, 14}));
        EXPECT_EQ(preview->PageCount(), 2); // Маша and Петя
        auto* weeks = preview->findChild<QComboBox*>(QStringLiteral("weekBox"));
        ASSERT_NE(weeks, nullptr);
        EXPECT_EQ(weeks->currentText(), QStringLiteral("Неделя 51: 14.12–20.12.2026"));
        // A week back: nobody had played yet, and the one page says so.
        weeks->setFocus();
        // The weeks are listed newest first, so one step down is one week back in time.
        QTest::keyClick(weeks, Qt::Key_Down);
        EXPECT_EQ(preview->Week().Monday, (LocalDay{2026, 12, 7}));
        EXPECT_EQ(preview->PageCount(), 1);
        QTest::keyClick(weeks, Qt::Key_Up);
        EXPECT_EQ(preview->PageCount(), 2);

        // The file dialog is modal in turn, so its handler must also be in place before the save
        // button is clicked.
        WhenModal<QFileDialog>([file](QFileDialog* dialog) {
            // This is the name field of Qt's own file dialog; a native dialog of the platform has
            // no such child.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            name->setText(file);
            QTest::keyClick(name, Qt::Key_Return);
        });
        QToolButton* save = SaveButton(preview);
        ASSERT_NE(save, nullptr);
        QTest::mouseClick(save, Qt::LeftButton);
        // Closes the preview, so that its modal loop ends and the click on the report button can
        // return.
        QTest::keyClick(preview, Qt::Key_Escape);
    });
    QTest::mouseClick(Find<QPushButton>("reportButton"), Qt::LeftButton);
    // Without this check the test could pass with no preview opened, as the expectations inside
    // the handler would not have run.
    EXPECT_TRUE(shown);
    EXPECT_EQ(Window().findChild<ReportPreview*>(), nullptr);
    // A PDF file begins with these characters, so this shows that a document was written and not
    // merely an empty file created.
    EXPECT_TRUE(FileBytes(file).startsWith("%PDF-"));
}

// From the class view: the class's page first, then a page per child.
TEST_F(ReportPreviewTest, TheClassViewPrintsTheClassFirst) {
    ClassFolderFixture folder;
    folder.Play(QStringLiteral("PC1-school.trimbola.sqlite3"), "Аня",
                {Exercise(::Answer(At({2026, 12, 15}, 9, 0), Outcome::TryAgain), 3, 9, false, 4),
                 Exercise(::Answer(At({2026, 12, 15}, 9, 1), Outcome::Reveal, 1), 3, 9, false, 4)});
    folder.Play(QStringLiteral("PC2-school.trimbola.sqlite3"), "Boris",
                {Exercise(::Answer(At({2026, 12, 16}, 9, 0), Outcome::Correct), 3, 7, true, 5)});
    ClassWindow window(folder.Folder());
    // Set before the window is shown, so that the week offered first is the one holding both
    // children's answers.
    window.SetToday(Today);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The class's files are still being read while the window is busy, so the report is asked for
    // only afterwards.
    ASSERT_TRUE(WaitFor([&window] { return !window.Busy(); }));
    int pages = 0;
    WhenModal<ReportPreview>([&pages](ReportPreview* preview) {
        // Copied out, because the preview no longer exists when the number is checked.
        pages = preview->PageCount();
        QTest::keyClick(preview, Qt::Key_Escape);
    });
    auto* report = window.findChild<QPushButton*>(QStringLiteral("reportButton"));
    ASSERT_TRUE(report->isEnabled());
    QTest::mouseClick(report, Qt::LeftButton);
    // One page for the class and one for each of the two children.
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(window.findChild<ReportPreview*>(), nullptr);
}

} // namespace
