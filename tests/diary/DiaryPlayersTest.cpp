// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/window/DaysModel.h"
#include "settings/ExtraSettings.h"
#include "tests/diary/DiaryFixture.h"
#include "tests/diary/ModalDialogs.h"
#include "tests/diary/TypeText.h"
#include "tests/ui/ModalBoxes.h"

#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Checks the player list of the diary: who is listed, who is marked as playing now, and how a
// player is chosen, made current or added. The fixture fills the settings and the journal and then
// opens the window; the tests work the real widgets with keys and clicks and compare what the
// window shows with what the settings hold afterwards. Choosing a player and making one current
// are separate steps, and only the second is expected to reach the settings.
constexpr LocalDay Dec23{2026, 12, 23};

// The trainer's own values, which the diary must leave exactly as they are.
const QStringList TrainerValues = {
    TestSettings::Dword(QStringLiteral("Langwige"), 3),
    TestSettings::Dword(QStringLiteral("Delay"), 2),
    TestSettings::Text(QStringLiteral("Prise"), QStringLiteral("/usr/games/prize")),
};

class DiaryPlayersTest : public DiaryFixture {
protected:
    // The current player, Новенькая, has no answers, while Маша has one and Петя two, so an answer
    // count tells whose days are shown. The window opens last and so finds all of this at its
    // first reading.
    void SetUp() override {
        settings_.Write(
            TrainerValues +
            QStringList{TestSettings::Text(QStringLiteral("Player"), QStringLiteral("Новенькая"))});
        const auto masha = StartRun("Маша", At(Dec23, 10, 0));
        Answer(masha, At(Dec23, 10, 0), 7, true, 3, "10", 2000, JournalOutcome::Correct);
        const auto petja = StartRun("Петя", At(Dec23, 11, 0));
        Answer(petja, At(Dec23, 11, 0), 2, true, 2, "4", 1000, JournalOutcome::Correct);
        Answer(petja, At(Dec23, 11, 1), 3, true, 2, "5", 1000, JournalOutcome::Correct);
        OpenWindow();
    }

    // Gives the texts as the user sees them, the mark of the current player included; the plain
    // names are in the item data.
    QStringList Listed() const {
        QStringList texts;
        auto* box = Find<QComboBox>("playerBox");
        for (int i = 0; i < box->count(); ++i) {
            texts.append(box->itemText(i));
        }
        return texts;
    }

    // Reads the settings afresh through the loader instead of asking the window, so a name that
    // was shown but not stored fails the test.
    static QString StoredPlayer() {
        return QString::fromStdString(LoadExtraSettings(*MakeDefaultRegistryKey()).Player);
    }

    // With nothing stored the text is empty and each value fails its check, so settings wiped by a
    // write are noticed too.
    void ExpectTrainerValuesKept() const {
        const QString stored = settings_.Stored().value_or(QString());
        for (const QString& value : TrainerValues) {
            EXPECT_TRUE(stored.contains(value)) << value.toStdString();
        }
    }

    // Types the name into the new player's dialog and confirms it with Enter.
    void EnterNewPlayer(const QString& name) {
        // Arranged before the click, because a modal dialog can keep the click from returning
        // until it is closed.
        WhenModal<QInputDialog>([name](QInputDialog* dialog) {
            auto* edit = dialog->findChild<QLineEdit*>();
            TypeText(edit, name);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QTest::mouseClick(Find<QPushButton>("newPlayerButton"), Qt::LeftButton);
    }
};

TEST_F(DiaryPlayersTest, PlayersOfTheJournalAndTheCurrentOneWithoutAnswersMarked) {
    EXPECT_EQ(Listed(),
              QStringList({QStringLiteral("Маша"), QStringLiteral("Новенькая (сейчас играет)"),
                           QStringLiteral("Петя")}));
    EXPECT_EQ(Window().ChosenPlayer(), QStringLiteral("Новенькая"));
    EXPECT_FALSE(Find<QPushButton>("makeCurrentButton")->isEnabled());
    // Row 1 is Dec 23, when only the other two played; a day without answers has an empty cell,
    // not a zero.
    EXPECT_EQ(Cell("daysTable", 1, DaysModel::Answers), QString());
    EXPECT_TRUE(Window().windowTitle().contains(QStringLiteral("Новенькая")));
}

TEST_F(DiaryPlayersTest, ChosenByKeyboardShowsThatPlayerAndBecomesTheCurrentOne) {
    auto* box = Find<QComboBox>("playerBox");
    box->setFocus();
    // From Новенькая in the middle of the list, one step down is Петя.
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(Window().ChosenPlayer(), QStringLiteral("Петя"));
    EXPECT_EQ(Cell("daysTable", 1, DaysModel::Answers), QStringLiteral("2"));
    EXPECT_TRUE(Window().windowTitle().contains(QStringLiteral("Петя")));

    auto* makeCurrent = Find<QPushButton>("makeCurrentButton");
    ASSERT_TRUE(makeCurrent->isEnabled());
    QTest::mouseClick(makeCurrent, Qt::LeftButton);
    EXPECT_EQ(StoredPlayer(), QStringLiteral("Петя"));
    // The one without answers is listed only while it is the current one.
    EXPECT_EQ(Listed(),
              QStringList({QStringLiteral("Маша"), QStringLiteral("Петя (сейчас играет)")}));
    EXPECT_FALSE(makeCurrent->isEnabled());
    ExpectTrainerValuesKept();
}

TEST_F(DiaryPlayersTest, NewPlayerWithAnyNameBecomesTheCurrentOne) {
    // The quotes and spaces have to come back from the settings unchanged.
    const QString name = QStringLiteral("Анна \"Солнышко\" Иванова");
    EnterNewPlayer(name);
    EXPECT_EQ(StoredPlayer(), name);
    EXPECT_EQ(Window().ChosenPlayer(), name);
    EXPECT_TRUE(Listed().contains(name + QStringLiteral(" (сейчас играет)")));
    ExpectTrainerValuesKept();
}

TEST_F(DiaryPlayersTest, NameOverAHundredCharactersRefusedWithAMessage) {
    // Must exist before the name is entered, to catch the message box that follows.
    const ModalBoxes boxes;
    EnterNewPlayer(QStringLiteral("Я").repeated(101));
    ASSERT_EQ(boxes.Boxes().size(), 1U);
    EXPECT_EQ(boxes.Boxes().front().Text,
              QStringLiteral("Имя игрока длиннее 100 знаков. Игрок не добавлен."));
    EXPECT_EQ(StoredPlayer(), QStringLiteral("Новенькая"));

    // A hundred are taken, a letter outside the basic plane counted as one.
    const QString hundred = QStringLiteral("😀").repeated(100);
    // Each of these letters takes two UTF-16 units, so the name has a QString size of 200; a limit
    // on size() would refuse it. The box count staying at 1 shows that no second message came.
    EnterNewPlayer(hundred);
    EXPECT_EQ(boxes.Boxes().size(), 1U);
    EXPECT_EQ(StoredPlayer(), hundred);
}

// A name longer than any screen, from the settings or the journal, is cut in the list and the
// title; the tooltip and the screen reader have it whole, and the window fits a small screen.
TEST_F(DiaryPlayersTest, LongNameShownCutAndTheWindowFits) {
    // Twenty characters repeated 16 times make 320, and trimming the last space leaves 319. That
    // is over the dialog's limit of 100, so the name is put straight into the journal and the
    // settings.
    const QString name = QStringLiteral("Александра-Виктория ").repeated(16).trimmed();
    ASSERT_GT(name.size(), 300);
    const auto run = StartRun(name.toStdString(), At(Dec23, 12, 0));
    Answer(run, At(Dec23, 12, 0), 2, true, 2, "4", 1000, JournalOutcome::Correct);
    settings_.Write(TrainerValues +
                    QStringList{TestSettings::Text(QStringLiteral("Player"), name)});
    // Reads the new player and settings at once, without waiting for the window to notice them.
    Window().Refresh();
    // At the smallest size the layout asks for, a button pushed out by the long name would show up
    // in the loop below.
    Window().resize(Window().minimumSizeHint());
    EXPECT_LE(Window().minimumSizeHint().width(), 1000);

    auto* box = Find<QComboBox>("playerBox");
    // Found by the whole name, which the item data keeps although the text is cut.
    const int at = box->findData(name);
    ASSERT_GE(at, 0);
    EXPECT_EQ(Window().ChosenPlayer(), name);
    // The limit covers the mark as well: the name is shortened, and the mark after it stays whole.
    EXPECT_LT(box->itemText(at).size(), 80) << box->itemText(at).toStdString();
    EXPECT_TRUE(box->itemText(at).endsWith(QStringLiteral(" (сейчас играет)")));
    EXPECT_EQ(box->itemData(at, Qt::ToolTipRole).toString(), name);
    EXPECT_EQ(box->itemData(at, Qt::AccessibleTextRole).toString(),
              name + QStringLiteral(" (сейчас играет)"));
    EXPECT_EQ(box->toolTip(), name);
    EXPECT_LT(Window().windowTitle().size(), 120);
    for (auto* button : Window().findChildren<QPushButton*>()) {
        // Maps the button's corner into window coordinates, since its own position is relative to
        // its parent.
        EXPECT_TRUE(
            Window().rect().contains(QRect(button->mapTo(&Window(), QPoint(0, 0)), button->size())))
            << button->objectName().toStdString();
    }
}

TEST_F(DiaryPlayersTest, EmptyNameRefusedWithAMessage) {
    const ModalBoxes boxes;
    // Spaces alone count as empty, although the edit field does hold text.
    EnterNewPlayer(QStringLiteral("   "));
    ASSERT_EQ(boxes.Boxes().size(), 1U);
    EXPECT_EQ(boxes.Boxes().front().Text,
              QStringLiteral("Имя игрока не может быть пустым. Игрок не добавлен."));
    EXPECT_EQ(StoredPlayer(), QStringLiteral("Новенькая"));
    EXPECT_EQ(Listed().size(), 3);
}

} // namespace
