// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/CaseName.h"
#include "tests/ui/DialogFixture.h"
#include "tests/ui/MainWindowFixture.h"
#include "tests/ui/ModalBoxes.h"

#include "platform/ErrorBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Checks the two ways a round ends by itself, the stop word of the chosen language and the prize
// program that is started once enough answers are right, and what happens when that program cannot
// be started. The prize tests set a goal of three through PrizeSettings, give right answers, and
// watch whether the window is still visible, which message boxes ModalBoxes has noted, and whether
// the recorder has written a marker file. The recorder runs as a process of its own, so its file
// is waited for. The DialogTest case adds the settings dialog, whose confirmation allows a failed
// prize another attempt.
struct StopCase {
    const char* Name;
    std::uint32_t Langwige;
    const char* Typed;
    bool Closes;
};

class StopWordTest : public MainWindowTest, public testing::WithParamInterface<StopCase> {};

// A word that is not the stop word goes on to be judged as an answer, so the window stays and says
// it was not understood.
TEST_P(StopWordTest, OnlyTheLanguagesOwnStopWordClosesTheWindow) {
    Start({TestSettings::Dword(QStringLiteral("Langwige"), GetParam().Langwige)});
    Answer(QString::fromUtf8(GetParam().Typed));
    EXPECT_EQ(form_->isVisible(), !GetParam().Closes);
    if (!GetParam().Closes) {
        EXPECT_EQ(Label("Label1")->text(), QStringLiteral("Не понял"));
    }
}

// Words typed in small letters still match, since the field turns them into capitals. Part of the
// word, another language's word, or a stop word with Langwige 0 must not close the window.
INSTANTIATE_TEST_SUITE_P(Words, StopWordTest,
                         testing::Values(StopCase{"German", 1, "halt", true},
                                         StopCase{"English", 2, "stop", true},
                                         StopCase{"Russian", 3, "стоп", true},
                                         StopCase{"EnglishHalf", 2, "S T", false},
                                         StopCase{"EnglishGerman", 2, "halt", false},
                                         StopCase{"RussianEnglish", 3, "STOP", false},
                                         StopCase{"GermanRussian", 1, "стоп", false},
                                         StopCase{"NoLanguage", 0, "stop", false}),
                         CaseName());

// Keeps a path with spaces together as one word of a command line. Quotes inside the text are not
// escaped, so it must hold none.
QString Quoted(const QString& text) {
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The goal of 3 is what the loops of three right answers in the tests below count on; Delay 0
// spares them the pause after each.
QStringList PrizeSettings(const QString& program, bool enabled) {
    return {TestSettings::Dword(QStringLiteral("CheckPrise"), enabled ? 1 : 0),
            TestSettings::Dword(QStringLiteral("GoodAnswer"), 3),
            TestSettings::Text(QStringLiteral("Prise"), program),
            TestSettings::Dword(QStringLiteral("Delay"), 0)};
}

TEST_F(MainWindowTest, PrizeProgramStartsAfterTheGoalAndTheTrainerCloses) {
    const QString marker = QDir(settings_.Folder()).filePath(QStringLiteral("prize ran"));
    // The recorder takes its first argument as the file to write and puts each further one on a
    // line of its own. Here that gives two lines, "two words" without its quotes and $HOME;x
    // unexpanded.
    const QString program = Quoted(QStringLiteral(PRIZE_RECORDER)) + QLatin1Char(' ') +
                            Quoted(marker) + QStringLiteral(" \"two words\" $HOME;x");
    const ModalBoxes boxes;
    Start(PrizeSettings(program, true));
    Answer(RightAnswer());
    Answer(RightAnswer());
    EXPECT_TRUE(form_->isVisible());
    EXPECT_FALSE(QFile::exists(marker));
    Answer(RightAnswer());
    EXPECT_FALSE(form_->isVisible());

    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marker); }, 10000));
    QFile recorded(marker);
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
    // Split as a command line, never through a shell.
    EXPECT_EQ(QString::fromUtf8(recorded.readAll()), QStringLiteral("two words\n$HOME;x\n"));
    EXPECT_TRUE(boxes.Boxes().empty());
}

// A prize that does not start: a missing program, a file that is no program (a shortcut, which
// the file dialog offers) or a folder.
enum class PrizePath : std::uint8_t { Missing, NoProgram, Folder };

struct FailedPrizeCase {
    const char* Name;
    const char* Program;
    // What the test puts at that path before the start; Missing puts nothing there.
    PrizePath Kind;
};

class FailedPrizeTest : public MainWindowTest,
                        public testing::WithParamInterface<FailedPrizeCase> {};

// The third right answer reaches the goal and the start fails, so one box appears; the fourth is
// past the goal and must neither try again nor stop the counting.
TEST_P(FailedPrizeTest, IsToldAndTheTrainerPlaysOnWithoutTryingItAgain) {
    const QString program = QDir::toNativeSeparators(
        QDir(settings_.Folder()).filePath(QString::fromUtf8(GetParam().Program)));
    if (GetParam().Kind == PrizePath::NoProgram) {
        QFile file(program);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("L\0\0\0\1\x14\2\0 not a program");
    } else if (GetParam().Kind == PrizePath::Folder) {
        ASSERT_TRUE(QDir().mkpath(program));
    }
    const ModalBoxes boxes;
    Start(PrizeSettings(program, true));
    for (int i = 0; i < 3; ++i) {
        Answer(RightAnswer());
    }
    EXPECT_TRUE(form_->isVisible());
    ASSERT_EQ(boxes.Boxes().size(), 1U);
    const ModalBoxes::Seen& box = boxes.Boxes().front();
    EXPECT_EQ(box.Title, ApplicationTitle());
    EXPECT_EQ(box.Icon, QMessageBox::Critical);
    const QString named = QStringLiteral("Не удалось запустить программу \"%1\": ").arg(program);
    // The system's reason follows.
    EXPECT_TRUE(box.Text.startsWith(named) && box.Text.size() > named.size() + 2)
        << box.Text.toStdString();
    // The next exercise is asked and the counters stay.
    EXPECT_EQ(Label("CorrAnswer")->text(), QStringLiteral("Правильных ответов: 3"));
    EXPECT_TRUE(Label("Label1")->text().isEmpty());
    EXPECT_TRUE(Answ()->isEnabled());
    EXPECT_TRUE(Answ()->text().isEmpty());

    Answer(RightAnswer());
    EXPECT_TRUE(form_->isVisible());
    EXPECT_EQ(boxes.Boxes().size(), 1U);
    EXPECT_EQ(Label("CorrAnswer")->text(), QStringLiteral("Правильных ответов: 4"));
}

INSTANTIATE_TEST_SUITE_P(
    Programs, FailedPrizeTest,
    testing::Values(FailedPrizeCase{"Missing", "no-such-program", PrizePath::Missing},
                    FailedPrizeCase{"Shortcut", "prize.lnk", PrizePath::NoProgram},
                    FailedPrizeCase{"Folder", "prize", PrizePath::Folder}),
    CaseName());

TEST_F(MainWindowTest, MissingPrizeIsNotTriedAgainOnceItIsThere) {
    // Takes the recorder's own file name, extension included, so that the later copy can run under
    // it.
    const QString program =
        QDir(settings_.Folder()).filePath(QFileInfo(QStringLiteral(PRIZE_RECORDER)).fileName());
    const QString marker = QDir(settings_.Folder()).filePath(QStringLiteral("prize ran"));
    const ModalBoxes boxes;
    Start(PrizeSettings(Quoted(program) + QLatin1Char(' ') + Quoted(marker), true));
    for (int i = 0; i < 3; ++i) {
        Answer(RightAnswer());
    }
    ASSERT_EQ(boxes.Boxes().size(), 1U);
    // From here the command line would work, so a further attempt would show as a marker file.
    ASSERT_TRUE(QFile::copy(QStringLiteral(PRIZE_RECORDER), program));
    Answer(RightAnswer());
    EXPECT_TRUE(form_->isVisible());
    // A started program would need a moment to write the marker; looking at once would prove
    // nothing.
    QTest::qWait(300);
    EXPECT_FALSE(QFile::exists(marker));
}

// A command line that names no program is our own finding, told in the box's language.
struct NoProgramCase {
    const char* Name;
    const char* Prise;
};

class NoProgramTest : public MainWindowTest, public testing::WithParamInterface<NoProgramCase> {};

TEST_P(NoProgramTest, IsToldInRussian) {
    const QString line = QString::fromUtf8(GetParam().Prise);
    const ModalBoxes boxes;
    Start(PrizeSettings(line, true));
    for (int i = 0; i < 3; ++i) {
        Answer(RightAnswer());
    }
    EXPECT_TRUE(form_->isVisible());
    ASSERT_EQ(boxes.Boxes().size(), 1U);
    // The line comes back exactly as stored inside the message's own quotes, so EmptyQuotes yields
    // four quote marks in a row.
    EXPECT_EQ(boxes.Boxes().front().Text,
              QStringLiteral("Не удалось запустить программу \"%1\": в командной строке нет имени "
                             "программы.")
                  .arg(line));
}

INSTANTIATE_TEST_SUITE_P(Lines, NoProgramTest,
                         testing::Values(NoProgramCase{"Spaces", "   "},
                                         NoProgramCase{"EmptyQuotes", "\"\""},
                                         NoProgramCase{"QuotedSpaces", "\"  \" x"}),
                         CaseName());

// "Готово" counts the goal afresh, and a prize mended there is tried again; "Отмена" changes
// nothing.
TEST_F(DialogTest, APrizeThatFailedIsTriedAgainAfterEachOk) {
    const QString missing = QDir(settings_.Folder()).filePath(QStringLiteral("no-such-game"));
    const QString marker = QDir(settings_.Folder()).filePath(QStringLiteral("prize ran"));
    const ModalBoxes boxes;
    StartWithDialogs(PrizeSettings(Quoted(missing), true));
    const auto rightAnswers = [this](int count) {
        for (int i = 0; i < count; ++i) {
            Answer(RightAnswer());
        }
    };
    rightAnswers(3);
    ASSERT_EQ(boxes.Boxes().size(), 1U);
    // Confirmed unchanged: tried again at the goal, and told again.
    OpenSettings([&](TForm2* dialog) { Click(Child<QPushButton>(dialog, "OkBt")); });
    ProgramSettings.DelayMs = 0; // the dialog's shortest pause is a second, not needed here
    rightAnswers(3);
    ASSERT_EQ(boxes.Boxes().size(), 2U);
    OpenSettings([&](TForm2* dialog) {
        auto* name = Child<QLineEdit>(dialog, "NamePrise");
        name->setFocus();
        // With the old text selected, the first typed key replaces it.
        name->selectAll();
        Type(name, Quoted(QStringLiteral(PRIZE_RECORDER)) + QLatin1Char(' ') + Quoted(marker));
        Click(Child<QPushButton>(dialog, "CancBt"));
    });
    // After Cancel the failed prize stays as it was: these answers bring no third box and do not
    // start the program typed into the dialog.
    rightAnswers(3);
    EXPECT_TRUE(form_->isVisible());
    EXPECT_EQ(boxes.Boxes().size(), 2U);
    OpenSettings([&](TForm2* dialog) {
        auto* name = Child<QLineEdit>(dialog, "NamePrise");
        name->setFocus();
        name->selectAll();
        Type(name, Quoted(QStringLiteral(PRIZE_RECORDER)) + QLatin1Char(' ') + Quoted(marker));
        Click(Child<QPushButton>(dialog, "OkBt"));
    });
    ProgramSettings.DelayMs = 0;
    // Two answers are one short of the goal counted anew; the next one starts the mended prize,
    // and the box count staying at 2 shows that it did not fail.
    rightAnswers(2);
    EXPECT_TRUE(form_->isVisible());
    Answer(RightAnswer());
    EXPECT_FALSE(form_->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marker); }, 10000));
    EXPECT_EQ(boxes.Boxes().size(), 2U);
}

TEST_F(MainWindowTest, PrizeNamedByAnAbsolutePathStartsInItsOwnFolder) {
    // A folder name with a space and Cyrillic letters, so quoting and encoding of the path are
    // covered too.
    const QString games = QDir(settings_.Folder()).filePath(QStringLiteral("Мои игры"));
    ASSERT_TRUE(QDir().mkpath(games));
    const QString program =
        QDir(games).filePath(QFileInfo(QStringLiteral(PRIZE_RECORDER)).fileName());
    ASSERT_TRUE(QFile::copy(QStringLiteral(PRIZE_RECORDER), program));
    const ModalBoxes boxes;
    // The recorder writes to a relative name: in the folder it was started in.
    Start(PrizeSettings(Quoted(QDir::toNativeSeparators(program)) + QStringLiteral(" ran"), true));
    for (int i = 0; i < 3; ++i) {
        Answer(RightAnswer());
    }
    EXPECT_FALSE(form_->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(QDir(games).filePath("ran")); }, 10000));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(MainWindowTest, DisabledPrizeKeepsTheTrainerOpen) {
    const QString marker = QDir(settings_.Folder()).filePath(QStringLiteral("prize ran"));
    Start(PrizeSettings(Quoted(QStringLiteral(PRIZE_RECORDER)) + QLatin1Char(' ') + Quoted(marker),
                        false));
    // Four answers go one past the goal of 3, so neither reaching nor passing it may end the
    // round.
    for (int i = 0; i < 4; ++i) {
        Answer(RightAnswer());
    }
    EXPECT_TRUE(form_->isVisible());
    EXPECT_EQ(Label("CorrAnswer")->text(), QStringLiteral("Правильных ответов: 4"));
}

} // namespace
