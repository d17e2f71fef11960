// SPDX-License-Identifier: GPL-3.0-or-later
// Removing a player in the diary's window, and how long the trainer keeps answers.
#include "diary/window/RemovePlayerDialog.h"
#include "settings/ExtraSettings.h"
#include "tests/diary/DiaryFixture.h"
#include "tests/diary/ModalDialogs.h"
#include "tests/diary/TypeText.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

// Drives the diary's window through removing a player and choosing how long answers are kept. The
// fixture records one answer for one player and two for another, closes the recorder, opens the
// window and selects the second player. The tests then work the real buttons and boxes, with
// handlers for modal dialogs set up before the click that opens them. Results are checked in the
// window, in the settings and in the bytes of the journal file.
constexpr LocalDay Dec23{2026, 12, 23};
constexpr LocalDay Dec24{2026, 12, 24};

class DiaryRemovePlayerTest : public DiaryFixture {
protected:
    void SetUp() override {
        settings_.Write({TestSettings::Text(QStringLiteral("Player"), QStringLiteral("Петя"))});
        const auto masha = StartRun("Маша", At(Dec23, 10, 0));
        Answer(masha, At(Dec23, 10, 0), 7, true, 3, "10", 2000, JournalOutcome::Correct);
        const auto petja = StartRun("Петя", At(Dec23, 11, 0));
        Answer(petja, At(Dec23, 11, 0), 2, true, 2, "4", 1000, JournalOutcome::Correct);
        // This answer falls on the next day, so the player has 2 answers on 2 days, the figures
        // the dialog must name.
        Answer(petja, At(Dec24, 11, 1), 3, true, 2, "5", 1000, JournalOutcome::Correct);
        CloseRecorder();
        OpenWindow();
        auto* box = Find<QComboBox>("playerBox");
        box->setCurrentIndex(box->findData(QStringLiteral("Петя")));
    }

    static std::uint32_t StoredKeepDays() {
        return LoadExtraSettings(*MakeDefaultRegistryKey()).KeepDays;
    }

    QString ProblemText() const {
        const auto* line = Find<QLabel>("problemLine");
        // isHidden() tells whether the line itself was hidden, whatever the state of the window
        // around it.
        return line->isHidden() ? QString() : line->text();
    }

    bool JournalHolds(const char* text) const {
        QFile file(JournalPath());
        // Searches the raw bytes, so a name left in space the database no longer uses is found as
        // well. An unreadable file also gives false; the removal test rules that out with a second
        // lookup that must succeed.
        return file.open(QIODevice::ReadOnly) && file.readAll().contains(text);
    }
};

} // namespace

TEST_F(DiaryRemovePlayerTest, TheNameTypedToConfirmRemovesThePlayer) {
    QString told;
    bool enabledBeforeTyping = true;
    bool enabledHalfTyped = true;
    WhenModal<QMessageBox>([&told](QMessageBox* box) {
        told = box->text();
        box->accept();
    });
    WhenModal<RemovePlayerDialog>([&](RemovePlayerDialog* dialog) {
        told = dialog->findChild<QLabel*>(QStringLiteral("whatLabel"))->text();
        auto* remove = dialog->findChild<QPushButton*>(QStringLiteral("removeButton"));
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("nameEdit"));
        enabledBeforeTyping = remove->isEnabled();
        // Three of the name's four letters must leave the button disabled; only the last one
        // enables it for the click below.
        TypeText(name, QStringLiteral("Пет"));
        enabledHalfTyped = remove->isEnabled();
        TypeText(name, QStringLiteral("я"));
        QTest::mouseClick(remove, Qt::LeftButton);
    });
    const QString asked = told;
    QTest::mouseClick(Find<QPushButton>("removePlayerButton"), Qt::LeftButton);
    EXPECT_FALSE(enabledBeforeTyping);
    EXPECT_FALSE(enabledHalfTyped);
    ASSERT_TRUE(WaitFor([&] { return told.contains(QStringLiteral("удалён")); }))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("ответов 2"))) << told.toStdString();
    EXPECT_FALSE(JournalHolds("Петя"));
    EXPECT_TRUE(JournalHolds("Маша"));
    // SetUp had stored the removed player as the one in the settings, so that value must be
    // cleared too.
    EXPECT_EQ(LoadExtraSettings(*MakeDefaultRegistryKey()).Player, "");
    EXPECT_EQ(Find<QComboBox>("playerBox")->findData(QStringLiteral("Петя")), -1);
}

TEST_F(DiaryRemovePlayerTest, TheDialogNamesWhatGoesAndCancelKeepsEverything) {
    QString what;
    WhenModal<RemovePlayerDialog>([&what](RemovePlayerDialog* dialog) {
        what = dialog->findChild<QLabel*>(QStringLiteral("whatLabel"))->text();
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cancelButton")),
                          Qt::LeftButton);
    });
    QTest::mouseClick(Find<QPushButton>("removePlayerButton"), Qt::LeftButton);
    EXPECT_TRUE(what.contains(QStringLiteral("«Петя» (2 ответа за 2 дня)"))) << what.toStdString();
    EXPECT_TRUE(JournalHolds("Петя"));
}

TEST_F(DiaryRemovePlayerTest, AJournalFromElsewhereRemovesNothing) {
    Window().close();
    // It is the very same file, but given by its path, and that is enough to disable both
    // controls.
    OpenWindow(true, JournalPath());
    EXPECT_FALSE(Find<QPushButton>("removePlayerButton")->isEnabled());
    EXPECT_FALSE(Find<QComboBox>("keepBox")->isEnabled());
}

TEST_F(DiaryRemovePlayerTest, HowLongAnswersAreKeptIsChosenAndAnUnknownValueTold) {
    auto* keep = Find<QComboBox>("keepBox");
    EXPECT_EQ(keep->currentText(), QStringLiteral("всегда"));
    keep->setFocus();
    QTest::keyClick(keep, Qt::Key_Down);
    QTest::keyClick(keep, Qt::Key_Down);
    // Two steps down from the first choice, stored as 0, reach 730 days; two steps up lead back to
    // 0.
    EXPECT_EQ(StoredKeepDays(), 730U);
    QTest::keyClick(keep, Qt::Key_Up);
    QTest::keyClick(keep, Qt::Key_Up);
    EXPECT_EQ(StoredKeepDays(), 0U);

    // The box does not offer 100: once reopened, the window names the value in its problem line
    // and shows the first choice.
    settings_.Write({TestSettings::Dword(QStringLiteral("KeepDays"), 100)});
    Window().close();
    OpenWindow();
    EXPECT_TRUE(ProblemText().contains(QStringLiteral("KeepDays в настройках (100)")))
        << ProblemText().toStdString();
    EXPECT_EQ(Find<QComboBox>("keepBox")->currentText(), QStringLiteral("всегда"));
}
