// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/CaseName.h"
#include "tests/ui/MainWindowFixture.h"
#include "tests/ui/ModalBoxes.h"

#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QMenuBar>

namespace {

// Starts the main window on chosen stored settings and checks what it first shows: caption,
// question, counters, focus, sizes, title bar, menu, accessible names and the boxes for settings
// that cannot be read. A test passes registry-style values to Start, then finds widgets by object
// name and compares them with fixed texts, with each other, or with the shared ProgramQuiz and
// ProgramSettings. ModalBoxes has to be constructed before the start, because the boxes it records
// come up during it. LanguageCase holds one row of the parameterised language test.
struct LanguageCase {
    const char* Name;
    std::uint32_t Langwige;
    const char* Caption;
    const char* IsWord; // how every question ends
};

class StartLanguageTest : public MainWindowTest,
                          public testing::WithParamInterface<LanguageCase> {};

// The question is drawn at random, so the label is compared with the quiz's own text, and only its
// ending is checked against the row.
TEST_P(StartLanguageTest, CaptionAndFirstQuestionComeFromTheStoredLanguage) {
    Start({TestSettings::Dword(QStringLiteral("Langwige"), GetParam().Langwige)});
    EXPECT_EQ(form_->windowTitle(), QString::fromUtf8(GetParam().Caption));
    const QString question = Label("Qwet")->text();
    EXPECT_EQ(question, QString::fromStdString(ProgramQuiz.QuestionText));
    EXPECT_TRUE(question.endsWith(QString::fromUtf8(GetParam().IsWord))) << question.toStdString();
}

// Besides the languages 1 to 3, the rows 0 and 7 lie outside that range, and both expect the
// caption "Form1".
INSTANTIATE_TEST_SUITE_P(
    Languages, StartLanguageTest,
    testing::Values(LanguageCase{"German", 1, "Тримбола на немецком", " ist "},
                    LanguageCase{"English", 2, "Тримбола на английском", " is "},
                    LanguageCase{"Russian", 3, "Тримбола на русском", " будет "},
                    LanguageCase{"None", 0, "Form1", ""}, LanguageCase{"Seven", 7, "Form1", ""}),
    CaseName());

TEST_F(MainWindowTest, LanguageZeroLeavesTheDesignCaptionAndAnEmptyQuestion) {
    Start({TestSettings::Dword(QStringLiteral("Langwige"), 0)});
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Form1"));
    EXPECT_EQ(Label("Qwet")->text(), QString());
    // The answer field begins where the question label ends, so its position has to follow the
    // label's width, even for an empty question.
    EXPECT_EQ(Answ()->x(), Label("Qwet")->x() + Label("Qwet")->width());
}

TEST_F(MainWindowTest, StartsAskingWithTheCountersAtZero) {
    Start({TestSettings::Dword(QStringLiteral("Langwige"), 2)});
    // Texts are matched exactly: this one has two spaces after the colon, the next one only one.
    EXPECT_EQ(Label("AllAnswer")->text(), QStringLiteral("Всего ответов:  0"));
    EXPECT_EQ(Label("CorrAnswer")->text(), QStringLiteral("Правильных ответов: 0"));
    EXPECT_EQ(Label("Label1")->text(), QString());
    EXPECT_EQ(Answ()->text(), QString());
    EXPECT_TRUE(Answ()->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), Answ());
    // isHidden() is true only for a widget that is itself hidden, whereas isVisible() would also
    // be false if merely the parent were not shown.
    EXPECT_TRUE(NextBtn()->isHidden());
    EXPECT_EQ(TextColour(Answ()), QColor(0, 0, 255));
    EXPECT_EQ(TextColour(Label("AllAnswer")), QColor(0, 0, 255));
    EXPECT_EQ(Answ()->x(), Label("Qwet")->x() + Label("Qwet")->width());
}

TEST_F(MainWindowTest, CounterFramesAndWindowFitTheirContents) {
    Start({});
    const auto* bevel1 = form_->findChild<QFrame*>(QStringLiteral("Bevel1"));
    const auto* bevel2 = form_->findChild<QFrame*>(QStringLiteral("Bevel2"));
    // Label widths depend on the font, so the frames are checked relative to them: a label 100
    // pixels wide needs a frame of 111.
    EXPECT_EQ(bevel1->width(), Label("AllAnswer")->width() + 11);
    EXPECT_EQ(bevel2->width(), Label("CorrAnswer")->width() + 11);

    const auto* client = form_->findChild<QWidget*>(QStringLiteral("ClientArea"));
    EXPECT_EQ(client->pos(), QPoint(12, 12));
    // The margin of 12 on each side adds 24 to both width and height.
    EXPECT_EQ(form_->centralWidget()->size(), client->size() + QSize(24, 24));
    const QLabel* feedback = Label("Label1");
    EXPECT_EQ(client->height(), feedback->y() + feedback->height()); // the button is hidden
    // Only a lower bound, since something other than the answer field may be the widest content.
    EXPECT_GE(client->width(), Answ()->x() + Answ()->width());
}

// The window's size as the user sees it, taken at once after the change, without the event loop
// running in between.
TEST_F(MainWindowTest, WindowShrinksAtOnceAfterTheContinueButtonAndAShorterQuestion) {
    Start({TestSettings::Dword(QStringLiteral("Langwige"), 2)});
    // The seeds of the shortest and the longest question among a few.
    std::uint32_t shortSeed = 0;
    std::uint32_t longSeed = 0;
    // Starting limits beyond the expected widths: any label between 1 and 999 pixels wide replaces
    // both on the first seed.
    int shortest = 1000;
    int longest = 0;
    // Pixel widths vary with the font, so the short and long questions are searched for among the
    // seeds 1 to 59 instead of being fixed.
    for (std::uint32_t seed = 1; seed < 60; ++seed) {
        AskSeeded(seed);
        const int width = Label("Qwet")->width();
        if (width < shortest) {
            shortest = width;
            shortSeed = seed;
        }
        if (width > longest) {
            longest = width;
            longSeed = seed;
        }
    }
    // Asked twice with the event loop between, the window has settled, however slow it is.
    for (int i = 0; i < 2; ++i) {
        AskSeeded(shortSeed);
        QApplication::processEvents();
    }
    // The reference size, taken with the shortest question and no continue button; both shrinking
    // checks below must come back to exactly this.
    const QSize asking = form_->size();
    AskSeeded(longSeed);
    // Without a window that really widened, the next check would pass with no shrinking at all.
    ASSERT_GT(form_->width(), asking.width()) << "the long question widens the window";
    AskSeeded(shortSeed);
    // No events are processed between asking and measuring, so a resize left to a later pass of
    // the event loop fails here.
    EXPECT_EQ(form_->size(), asking) << "after a shorter question";

    QApplication::processEvents();
    Answer(WrongAnswer());
    Answer(WrongAnswer());
    ASSERT_TRUE(NextBtn()->isVisible());
    QApplication::processEvents();
    ASSERT_GT(form_->height(), asking.height()) << "the continue button lengthens the window";
    // The key press below brings the next question itself, so the generator is seeded beforehand.
    // That makes it the shortest question again and keeps the size comparable with the reference.
    ProgramQuiz.Random().Seed(shortSeed);
    QTest::keyClick(NextBtn(), Qt::Key_Space);
    ASSERT_FALSE(NextBtn()->isVisible());
    EXPECT_EQ(form_->size(), asking) << "after the continue button hides";
}

TEST_F(MainWindowTest, TitleBarHasNoSystemMenuAndNoCloseBox) {
    Start({});
    const Qt::WindowFlags flags = form_->windowFlags();
    // Without this hint Qt adds its default title bar buttons to a window, so leaving out the
    // system menu and close box would have no effect.
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
}

TEST_F(MainWindowTest, MenuOffersTheTwoItems) {
    Start({});
    QStringList texts;
    for (const QAction* action : form_->menuBar()->actions()) {
        texts << action->text();
    }
    // The ampersands mark the mnemonic letters and are part of text(). The extra parentheses keep
    // the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("&Настройки"), QStringLiteral("&О программе")}));
}

TEST_F(MainWindowTest, ScreenReaderReadsTheQuestionAndTheFeedback) {
    Start({TestSettings::Dword(QStringLiteral("Langwige"), 3)});
    QAccessibleInterface* question = QAccessible::queryAccessibleInterface(Label("Qwet"));
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->text(QAccessible::Name), Label("Qwet")->text());
    EXPECT_FALSE(question->text(QAccessible::Description).isEmpty());

    // An empty answer is reported as not understood and is not counted, which is why the counter
    // below still reads 0.
    Answer(QString());
    QAccessibleInterface* feedback = QAccessible::queryAccessibleInterface(Label("Label1"));
    EXPECT_EQ(feedback->text(QAccessible::Name), QStringLiteral("Не понял"));
    QAccessibleInterface* counter = QAccessible::queryAccessibleInterface(Label("AllAnswer"));
    EXPECT_EQ(counter->text(QAccessible::Name), QStringLiteral("Всего ответов:  0"));

    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(Answ());
    EXPECT_FALSE(field->text(QAccessible::Name).isEmpty());
}

// An 8-byte DWORD cannot be read into the 4 bytes of a setting.
QString LongDword(const char* name) {
    // For "Delay" this gives "Delay"=hex(4): followed by eight bytes, hex(4) being the registry
    // file notation for DWORD data written out byte by byte.
    return QStringLiteral("\"%1\"=hex(4):03,00,00,00,00,00,00,00").arg(QLatin1String(name));
}

TEST_F(MainWindowTest, UnreadableValuesAreReportedOneBoxEachAndStartUpCompletes) {
    // Must exist before Start, since the boxes open while the window is starting.
    const ModalBoxes boxes;
    Start({TestSettings::Dword(QStringLiteral("Langwige"), 3), LongDword("CheckPrise"),
           LongDword("Delay")});
    // Stops the test here on a wrong count, because the lines below index into the list.
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].Text, QStringLiteral("Failed to get data for 'CheckPrise'"));
    EXPECT_EQ(boxes.Boxes()[1].Text, QStringLiteral("Failed to get data for 'Delay'"));
    for (const ModalBoxes::Seen& box : boxes.Boxes()) {
        EXPECT_EQ(box.Title, QStringLiteral("Тримбола на ..."));
        EXPECT_EQ(box.Icon, QMessageBox::Critical);
        EXPECT_EQ(box.Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
    // The readable language value still takes effect although two other values failed.
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Тримбола на русском"));
    EXPECT_EQ(Label("AllAnswer")->text(), QStringLiteral("Всего ответов:  0"));
    EXPECT_FALSE(Label("Qwet")->text().isEmpty());
    // The first four bytes of the stored value would read as 3, so 1000 shows that it was dropped,
    // not cut short.
    EXPECT_EQ(ProgramSettings.DelayMs, 1000);
}

#ifndef Q_OS_WIN
// Sparse: the file is as large as that, yet the test writes almost nothing.
TEST_F(MainWindowTest, ASettingsFileTooLargeIsToldAndStartUpGoesOnWithTheDefaults) {
    const ModalBoxes boxes;
    // The second argument is the file's size: 64 << 20 is 67108864, the limit itself, and 5 more
    // gives the 67108869 named in the message.
    settings_.WriteFile("Windows Registry Editor Version 5.00\r\n\r\n"
                        "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\r\n"
                        "\"Langwige\"=dword:00000003\r\n",
                        (qint64{64} << 20) + 5);
    StartOnTheStoredSettings();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(
        boxes.Boxes()[0].Text,
        QStringLiteral("The settings file is too large: 67108869 bytes, the limit is 67108864."));
    EXPECT_EQ(boxes.Boxes()[0].Icon, QMessageBox::Critical);
    // The file asks for language 3, Russian. The German caption proves that nothing was taken from
    // the oversized file, not even its valid beginning.
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("Тримбола на немецком"));
    EXPECT_FALSE(Label("Qwet")->text().isEmpty());
}
#endif

} // namespace
