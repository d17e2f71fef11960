// SPDX-License-Identifier: GPL-3.0-or-later
// The diary's side of a class: the folder the trainer puts its snapshots in, what became of the
// last one, and a child's trainer started under the child's name.
#include "journal/Journal.h"
#include "platform/JournalPath.h"
#include "platform/SnapshotState.h"
#include "settings/SettingsStore.h"
#include "tests/diary/DiaryFixture.h"
#include "tests/diary/ModalDialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <csignal>

namespace {

// Checks how the diary window deals with the class folder and with what became of the last
// snapshot. Two stores feed it: the settings, where a button's menu puts the folder, and a state
// file that says whether a snapshot landed. The tests fill both, and a journal where rows are
// wanted, then open the window and read its widgets by object name. One test rewrites the state
// file under an open window, and another starts a real trainer process and looks for its run in
// the journal.
class DiaryClassFolderTest : public DiaryFixture {
public:
    // The state file is removed on both sides of a test: the destructor keeps it from the next
    // test, and the constructor clears one left by a process that ended before its destructors
    // ran. Removing a file that is not there merely returns false.
    DiaryClassFolderTest() { QFile::remove(SnapshotStatePath()); }
    ~DiaryClassFolderTest() override { QFile::remove(SnapshotStatePath()); }
    DiaryClassFolderTest(const DiaryClassFolderTest&) = delete;
    DiaryClassFolderTest& operator=(const DiaryClassFolderTest&) = delete;

protected:
    // Native separators matter because the tests compare this path as text with the stored setting
    // and with the window's words. The folder is only named here; a test that needs it on disk
    // makes it itself.
    QString ClassFolder() const {
        return QDir::toNativeSeparators(Folder() + QStringLiteral("/класс 3А"));
    }

    // Loads the settings anew on each call, so a test sees what was really stored and not what the
    // window still holds in memory.
    static QString StoredFolder() {
        return QString::fromStdString(LoadExtraSettings(*MakeDefaultRegistryKey()).ClassFolder);
    }

    // Opens the button's menu from the keyboard and takes its entry at.
    void ChooseFromMenu(int at) {
        auto* button = Find<QPushButton>("classFolderButton");
        // Queued before the key is pressed, because a push button's menu keeps control until it is
        // closed: code placed after the key press would run too late to choose anything.
        QTimer::singleShot(0, [at] {
            ASSERT_TRUE(WaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            // Return triggers the active action, so the entry has to be made active first. The
            // index counts the menu's actions from 0, separators included.
            menu->setActiveAction(menu->actions().at(at));
            QTest::keyClick(menu, Qt::Key_Return);
        });
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Space);
    }

    // A hidden line counts as no text, even if the label still holds old words. isHidden looks at
    // the label's own state, so the answer does not hang on whether its parents are on screen.
    QString ProblemText() const {
        const auto* line = Find<QLabel>("problemLine");
        return line->isHidden() ? QString() : line->text();
    }
};

} // namespace

TEST_F(DiaryClassFolderTest, TheFolderIsChosenAndSwitchedOffInTheDiary) {
    // An unrelated value is stored first, so that the check of the stored settings further down
    // can show that choosing a folder leaves the other values in place.
    settings_.Write({TestSettings::Dword(QStringLiteral("Langwige"), 2)});
    QDir().mkpath(ClassFolder());
    OpenWindow();
    // Has to be set up before the menu entry is chosen, since the dialog it answers opens from
    // inside ChooseFromMenu.
    WhenModal<QFileDialog>([this](QFileDialog* dialog) {
        // This is the object name of the input line in Qt's own file dialog; a native dialog of
        // the platform has no such child.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        name->setText(ClassFolder());
        QTest::keyClick(name, Qt::Key_Return);
    });
    ChooseFromMenu(0);
    EXPECT_EQ(StoredFolder(), ClassFolder());
    EXPECT_TRUE(settings_.Stored().value_or(QString()).contains(QStringLiteral("Langwige")));
    EXPECT_EQ(Find<QPushButton>("classFolderButton")->accessibleDescription(), ClassFolder());

    ChooseFromMenu(1);
    EXPECT_EQ(StoredFolder(), QString());
}

TEST_F(DiaryClassFolderTest, TheLastSnapshotIsToldWhenItDidNotLand) {
    const QString other = Folder() + QStringLiteral("/прошлогодний");
    using Why = SnapshotState::Why;
    // The defaults at the end let a row name a reason or a missing predecessor only where it
    // matters. The first two rows differ in HadPrevious alone, and the expected words change from
    // the previous snapshot still being there to none being there yet.
    const struct {
        const char* Name;
        SnapshotState::Kind State;
        QString Folder;
        QString Expected; // nothing: no line
        Why Reason = Why::Other;
        bool HadPrevious = true;
    } cases[] = {
        {"failed", SnapshotState::Kind::Failed, ClassFolder(),
         QStringLiteral("не удалось записать в папку класса %1 (No space left on device); там "
                        "остался предыдущий")
             .arg(ClassFolder())},
        {"failed the first time", SnapshotState::Kind::Failed, ClassFolder(),
         QStringLiteral("снимка этого компьютера там пока нет"), Why::Other, false},
        {"folder missing", SnapshotState::Kind::Failed, ClassFolder(),
         QStringLiteral("Папка класса %1 не найдена").arg(ClassFolder()), Why::FolderMissing,
         false},
        {"another's file", SnapshotState::Kind::Failed, ClassFolder(),
         QStringLiteral("чужой файл или ссылка"), Why::NotOurs},
        {"abandoned", SnapshotState::Kind::Abandoned, ClassFolder(),
         QStringLiteral("не ответила вовремя")},
        {"landed", SnapshotState::Kind::Landed, ClassFolder(), {}},
        {"being written", SnapshotState::Kind::Pending, ClassFolder(), {}},
        {"failed into the folder of before", SnapshotState::Kind::Failed, other, {}},
    };
    // One folder is set for all the cases. The last case is a failure too, but into another
    // folder, so it must stay silent.
    settings_.Write({TestSettings::Text(QStringLiteral("ClassFolder"), ClassFolder())});
    const auto run = StartRun("Маша", At(Today, 9, 0));
    Answer(run, At(Today, 9, 0), 4, true, 4, "8", 1000, JournalOutcome::Correct);
    CloseRecorder();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SnapshotState state;
        state.State = c.State;
        state.Folder = c.Folder;
        state.Message = QStringLiteral("No space left on device");
        state.Reason = c.Reason;
        state.HadPrevious = c.HadPrevious;
        ASSERT_TRUE(WriteSnapshotState(SnapshotStatePath(), state));
        OpenWindow();
        if (c.Expected.isEmpty()) {
            EXPECT_EQ(ProblemText(), QString());
        } else {
            // Expected is only a part of the line, and some rows leave the folder out of it, so
            // the folder's path is looked for separately.
            EXPECT_TRUE(ProblemText().contains(c.Expected)) << ProblemText().toStdString();
            EXPECT_TRUE(ProblemText().contains(ClassFolder())) << ProblemText().toStdString();
        }
        EXPECT_EQ(Rows("daysTable"), 30); // the rest is shown as ever
        // Closed at the end of each pass, so that the next one opens a window after its own state
        // has been written.
        Window().close();
    }
}

// A trainer that ends while the diary is open tells of its snapshot; the line follows at once.
TEST_F(DiaryClassFolderTest, TheSnapshotsLineFollowsTheTrainerInAnOpenDiary) {
    settings_.Write({TestSettings::Text(QStringLiteral("ClassFolder"), ClassFolder())});
    const auto run = StartRun("Маша", At(Today, 9, 0));
    Answer(run, At(Today, 9, 0), 4, true, 4, "8", 1000, JournalOutcome::Correct);
    CloseRecorder();
    OpenWindow();
    // No state has been written yet, so the line must be empty here; otherwise the wait below
    // could succeed without the window having noticed the new file.
    EXPECT_EQ(ProblemText(), QString());
    SnapshotState state;
    state.State = SnapshotState::Kind::Failed;
    state.UtcMs = 1000;
    state.Folder = ClassFolder();
    state.Reason = SnapshotState::Why::FolderMissing;
    ASSERT_TRUE(WriteSnapshotState(SnapshotStatePath(), state));
    EXPECT_TRUE(WaitFor([this] { return ProblemText().contains(QStringLiteral("не найдена")); }));
    state.State = SnapshotState::Kind::Landed;
    state.UtcMs = 2000;
    ASSERT_TRUE(WriteSnapshotState(SnapshotStatePath(), state));
    EXPECT_TRUE(WaitFor([this] { return ProblemText().isEmpty(); }));
}

// A shortcut per child on the shared account of a class: the trainer under the chosen name,
// while "Player" stays as it was.
TEST_F(DiaryClassFolderTest, PlayAsStartsTheTrainerUnderTheChosenPlayer) {
#ifdef _WIN32
    GTEST_SKIP() << "the trainer started here takes no offscreen platform under Wine";
#else
    // The directory of the built trainer goes in front, so it is found before a trainer installed
    // elsewhere on PATH.
    qputenv("PATH", QByteArray(TRIMBOLA_TRAINER_DIR) + ':' + qgetenv("PATH"));
    settings_.Write({TestSettings::Text(QStringLiteral("Player"), QStringLiteral("Маша"))});
    const auto run = StartRun("Петя & Ко", At(Today, 9, 0));
    Answer(run, At(Today, 9, 0), 4, true, 4, "8", 1000, JournalOutcome::Correct);
    CloseRecorder();
    OpenWindow();
    auto* box = Find<QComboBox>("playerBox");
    box->setCurrentIndex(box->findData(QStringLiteral("Петя & Ко")));
    Window().Refresh();
    auto* playAs = Find<QPushButton>("playAsButton");
    // The ampersand in the name is doubled so that the button shows it as a character; the single
    // one earlier in the text marks the keyboard shortcut.
    EXPECT_EQ(playAs->text(), QStringLiteral("Игр&ать как Петя && Ко"));
    QTest::mouseClick(playAs, Qt::LeftButton);
    // The test must stop here without a real process id: kill() with 0 or a negative number
    // signals whole groups of processes, the test's own among them.
    ASSERT_GT(Window().StartedTrainer(), 0);
    const qint64 trainer = Window().StartedTrainer();
    // The trainer records its run once its window is painted.
    const bool played = WaitFor([] {
        // Opened again on every try, because the trainer may not have made its journal yet; Runs
        // is asked only once the journal is open.
        const auto journal = Journal::Open(LocalJournalPath().toStdString(), JournalAccess::Read);
        return journal->IsOpen() && !journal->Runs({}).empty();
    });
    ::kill(static_cast<pid_t>(trainer), SIGKILL);
    // Asserted only after the kill, so that a wait that ran out does not leave the trainer
    // running.
    ASSERT_TRUE(played);
    const auto journal = Journal::Open(LocalJournalPath().toStdString(), JournalAccess::Read);
    EXPECT_EQ(journal->Runs({}).front().Player, "Петя & Ко");
    EXPECT_EQ(LoadExtraSettings(*MakeDefaultRegistryKey()).Player, "Маша");
#endif
}
