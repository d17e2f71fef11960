// SPDX-License-Identifier: GPL-3.0-or-later
// The line about a journal the trainer set aside, and a journal from elsewhere, in the window.
#include "settings/ExtraSettings.h"
#include "tests/diary/DiaryFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Drives the diary window with a second journal lying beside the local one under a set-aside name.
// SetUp stores a current player, records one answer, closes the recorder and copies the journal,
// so both files hold the same run. The tests then open the window, press the buttons of the
// set-aside line or open a journal directly, and check what is shown, stored and enabled.
constexpr LocalDay Dec24{2026, 12, 24};
// The date in the name is the one the line must show, as 23.12.2026.
const QString SetAsideName = QStringLiteral("journal.set-aside-20261223T101500Z.sqlite3");

class DiarySetAsideTest : public DiaryFixture {
protected:
    void SetUp() override {
        settings_.Write({TestSettings::Text(QStringLiteral("Player"), QStringLiteral("Маша"))});
        const auto run = StartRun("Маша", At(Dec24, 9, 0));
        Answer(run, At(Dec24, 9, 0), 4, true, 4, "8", 1000, JournalOutcome::Correct);
        // Closed before the copy below, since a file copied from an open journal may lack answers
        // still in its log.
        CloseRecorder();
        // A journal of Petja's the trainer set aside on the 23rd.
        ASSERT_TRUE(QFile::copy(JournalPath(), SetAsidePath()));
    }
    QString SetAsidePath() const { return Folder() + QLatin1Char('/') + SetAsideName; }
};

TEST_F(DiarySetAsideTest, ToldWithItsDateUntilDismissed) {
    OpenWindow();
    const auto* line = Find<QLabel>("setAsideLine");
    ASSERT_TRUE(line->isVisibleTo(&Window()));
    EXPECT_TRUE(line->text().startsWith(QStringLiteral("23.12.2026 тренажёр нашёл дневник")))
        << line->text().toStdString();
    // The shown name contains zero-width spaces as places to break the line; they are removed
    // before comparing.
    EXPECT_TRUE(line->text().remove(QChar(0x200B)).contains(SetAsideName));

    QTest::mouseClick(Find<QPushButton>("dismissSetAsideButton"), Qt::LeftButton);
    EXPECT_FALSE(line->isVisibleTo(&Window()));
    EXPECT_EQ(LoadDismissedSetAside(*MakeDefaultRegistryKey()),
              std::vector<std::string>{SetAsideName.toStdString()});
    // Another start of the diary leaves it dismissed; the player is kept.
    OpenWindow();
    // Looked up again, as the label found earlier belongs to the window opened before.
    EXPECT_FALSE(Find<QLabel>("setAsideLine")->isVisibleTo(&Window()));
    // Storing the dismissal must leave the other settings as they were.
    EXPECT_EQ(LoadExtraSettings(*MakeDefaultRegistryKey()).Player, "Маша");
}

TEST_F(DiarySetAsideTest, OpenedReadOnlyWhereNothingOfThisComputerApplies) {
    OpenWindow();
    QTest::mouseClick(Find<QPushButton>("openSetAsideButton"), Qt::LeftButton);
    // The window gives the path with the platform's separators, while the fixture builds it with
    // slashes.
    EXPECT_EQ(QDir::fromNativeSeparators(Window().JournalPath()), SetAsidePath());
    EXPECT_TRUE(Window().windowTitle().contains(QStringLiteral("только чтение")));
    auto* box = Find<QComboBox>("playerBox");
    ASSERT_EQ(box->count(), 1);
    EXPECT_EQ(box->itemText(0), QStringLiteral("Маша")); // not marked as playing here
    for (const char* name : {"makeCurrentButton", "newPlayerButton", "classFolderButton"}) {
        const auto* button = Find<QPushButton>(name);
        EXPECT_FALSE(button->isEnabled()) << name;
        EXPECT_TRUE(button->toolTip().contains(QStringLiteral("с другого компьютера"))) << name;
    }
    for (const char* name : {"journalBox", "repeatBox", "speakBox"}) {
        const auto* box = Find<QCheckBox>(name);
        EXPECT_FALSE(box->isEnabled()) << name;
        EXPECT_TRUE(box->toolTip().contains(QStringLiteral("с другого компьютера"))) << name;
    }
    // The local journal again: all of it applies.
    Window().OpenJournal(JournalPath(), false);
    EXPECT_TRUE(Find<QPushButton>("newPlayerButton")->isEnabled());
    EXPECT_TRUE(Find<QCheckBox>("journalBox")->isEnabled());
    EXPECT_TRUE(Find<QCheckBox>("speakBox")->isEnabled());
    // The same box is filled again in place, and the mark returns because this computer's settings
    // apply to the local journal.
    EXPECT_EQ(box->itemText(0), QStringLiteral("Маша (сейчас играет)"));
}

// A long path breaks after its separators, so the window stays narrow.
TEST_F(DiarySetAsideTest, LongPathWrapsAtItsSeparators) {
    QString folder = Folder();
    // Eight names of 21 characters, each with a slash, add 176 characters to the path.
    for (int i = 0; i < 8; ++i) {
        folder += QStringLiteral("/Папка_номер_%1_длинная").arg(i);
    }
    // The folders exist and the file does not, so the missing journal is what the problem line
    // reports.
    ASSERT_TRUE(QDir().mkpath(folder));
    OpenWindow(true, folder + QStringLiteral("/нет.sqlite3"));
    const auto* line = Find<QLabel>("problemLine");
    ASSERT_TRUE(line->isVisibleTo(&Window()));
    EXPECT_TRUE(line->text().remove(QChar(0x200B)).contains(QDir::toNativeSeparators(folder)));
    // A label's minimum width follows its longest unbreakable piece, so without the breaks the
    // path would force the window wide.
    EXPECT_LE(Window().minimumSizeHint().width(), 1000);
}

} // namespace
