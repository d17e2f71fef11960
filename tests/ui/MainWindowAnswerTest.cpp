// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/CaseName.h"
#include "tests/ui/MainWindowFixture.h"

#include <QApplication>
#include <QClipboard>

namespace {

// Plays the trainer through its real window and checks how it judges what is typed into the answer
// field: unreadable input, a first wrong answer, a second one that reveals the solution, and a
// correct one. A test calls Start with its settings, may fix the question with AskSeeded, then
// sends keys through Answer or Type and reads the labels back. Where no seed is set, RightAnswer
// and WrongAnswer compute the input from the question in view. Questions and pixel positions
// written out here belong to the seeds used with them.
const QColor Blue(0, 0, 255);
const QColor Lime(0, 255, 0);
const QColor Red(255, 0, 0);
const QColor Purple(128, 0, 128);

struct InputCase {
    const char* Name;
    const char* Typed;
};

class NotUnderstoodTest : public MainWindowTest, public testing::WithParamInterface<InputCase> {};

TEST_P(NotUnderstoodTest, EmptiesTheFieldAndCountsNothing) {
    Start({});
    // With the "Empty" case no character is sent, only the Enter key, so an empty field is judged
    // like unreadable text.
    Answer(QString::fromUtf8(GetParam().Typed));
    EXPECT_EQ(Label("Label1")->text(), QStringLiteral("Не понял"));
    EXPECT_EQ(Answ()->text(), QString());
    EXPECT_EQ(Label("AllAnswer")->text(), QStringLiteral("Всего ответов:  0"));
    EXPECT_EQ(Label("CorrAnswer")->text(), QStringLiteral("Правильных ответов: 0"));
    // Not a try either: the next wrong answer is the first one.
    Answer(WrongAnswer());
    EXPECT_EQ(Label("Label1")->text(), QStringLiteral("Попробуй еще раз"));
}

INSTANTIATE_TEST_SUITE_P(Inputs, NotUnderstoodTest,
                         testing::Values(InputCase{"Empty", ""}, InputCase{"Letters", "ab"},
                                         InputCase{"LoneSign", "+"}, InputCase{"DigitLetter", "1x"},
                                         InputCase{"Spaces", "   "}),
                         CaseName());

struct EnterCase {
    const char* Name;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
};

class EnterKeyTest : public MainWindowTest, public testing::WithParamInterface<EnterCase> {};

// The feedback label is empty until an answer is judged, so the retry text shows that this key and
// modifier submitted the field.
TEST_P(EnterKeyTest, SubmitsWithAnyModifier) {
    Start({});
    Answer(WrongAnswer(), GetParam().Modifiers, GetParam().Key);
    EXPECT_EQ(Label("Label1")->text(), QStringLiteral("Попробуй еще раз"));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EnterKeyTest,
    testing::Values(EnterCase{"Return", Qt::Key_Return, Qt::NoModifier},
                    EnterCase{"ShiftReturn", Qt::Key_Return, Qt::ShiftModifier},
                    EnterCase{"CtrlReturn", Qt::Key_Return, Qt::ControlModifier},
                    EnterCase{"AltReturn", Qt::Key_Return, Qt::AltModifier},
                    EnterCase{"KeypadEnter", Qt::Key_Enter, Qt::KeypadModifier},
                    EnterCase{"CtrlKeypadEnter", Qt::Key_Enter,
                              Qt::KeypadModifier | Qt::ControlModifier}),
    CaseName());

TEST_F(MainWindowTest, OtherKeysOnlyType) {
    Start({});
    Type(Answ(), QStringLiteral("12"));
    QTest::keyClick(Answ(), Qt::Key_Tab);
    QTest::keyClick(Answ(), Qt::Key_Escape);
    EXPECT_EQ(Label("Label1")->text(), QString());
    // A submitted 12 would be judged and taken out of the field, right or wrong, so the text still
    // standing shows that neither key counted as Enter.
    EXPECT_EQ(Answ()->text(), QStringLiteral("12"));
}

struct TypingCase {
    const char* Name;
    const char* Typed;
    const char* Shown;
};

class TypingTest : public MainWindowTest, public testing::WithParamInterface<TypingCase> {};

TEST_P(TypingTest, CapitalsAndAtMostFourCharacters) {
    Start({});
    Type(Answ(), QString::fromUtf8(GetParam().Typed));
    EXPECT_EQ(Answ()->text(), QString::fromUtf8(GetParam().Shown));
}

// The fifth digit of 12345 is dropped. The capital form of ß is the two letters SS, so it is
// expected to stay as typed, one character long.
INSTANTIATE_TEST_SUITE_P(Texts, TypingTest,
                         testing::Values(TypingCase{"Latin", "stop", "STOP"},
                                         TypingCase{"Cyrillic", "стоп", "СТОП"},
                                         TypingCase{"Mixed", "x1a", "X1A"},
                                         TypingCase{"FiveDigits", "12345", "1234"},
                                         TypingCase{"SharpS", "ß", "ß"}),
                         CaseName());

// The field reads AB with the cursor at 2, Left moves it to 1, and c goes in there, which gives
// ACB with the cursor at 2. Replacing the whole text to capitalise it would put the cursor at the
// end, 3, unless its place is restored.
TEST_F(MainWindowTest, CapitalInTheMiddleKeepsTheCursorAfterIt) {
    Start({});
    Type(Answ(), QStringLiteral("ab"));
    QTest::keyClick(Answ(), Qt::Key_Left);
    Type(Answ(), QStringLiteral("c"));
    EXPECT_EQ(Answ()->text(), QStringLiteral("ACB"));
    EXPECT_EQ(Answ()->cursorPosition(), 2);
}

// A paste brings several letters in one change, so this covers capitals that do not arrive key by
// key; the cursor ends at 1 + 2 = 3.
TEST_F(MainWindowTest, PastedLettersBecomeCapitals) {
    Start({});
    Type(Answ(), QStringLiteral("1"));
    QGuiApplication::clipboard()->setText(QStringLiteral("xy"));
    QTest::keyClick(Answ(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Answ()->text(), QStringLiteral("1XY"));
    EXPECT_EQ(Answ()->cursorPosition(), 3);
}

// What the child sees while the pause after a correct answer runs.
struct PraiseView {
    // Set by the look itself; without it the defaults below could be taken for something read from
    // the window.
    bool Seen = false;
    QString Feedback;
    QColor FeedbackColour;
    QColor AnswerColour;
    QString Answer;
    bool AnswerEnabled = true;
    int FeedbackLeft = 0;
    QString Total;
};

// Answer returns only after the pause, when the praise has already given way to the next question,
// so the praise has to be read from inside by the watch and kept in view for the checks that
// follow.
TEST_F(MainWindowTest, CorrectAnswerIsPraisedDuringThePauseThenTheNextQuestionComes) {
    Start({TestSettings::Dword(QStringLiteral("Delay"), 1)});
    // Seed 5 asks 8 - 3, so the 5 typed below is the right answer.
    AskSeeded(5);
    ASSERT_EQ(Label("Qwet")->text(), QStringLiteral("ACHT minus DREI ist "));
    PraiseView view;
    const PauseWatch watch(form_.get(), [&] {
        // The values follow the field order of PraiseView, so a field moved or added there has to
        // be matched here.
        view = {true,
                Label("Label1")->text(),
                TextColour(Label("Label1")),
                TextColour(Answ()),
                Answ()->text(),
                Answ()->isEnabled(),
                Label("Label1")->x(),
                Label("AllAnswer")->text()};
    });
    Answer(QStringLiteral("5"));

    ASSERT_TRUE(view.Seen);
    EXPECT_EQ(view.Feedback, QStringLiteral("Правильно"));
    EXPECT_EQ(view.FeedbackColour, Lime);
    EXPECT_EQ(view.AnswerColour, Lime);
    EXPECT_EQ(view.Answer, QStringLiteral("5"));
    EXPECT_FALSE(view.AnswerEnabled);
    EXPECT_EQ(view.FeedbackLeft, 76); // centred under the question row
    // The answer is counted before the pause, not when the next question comes.
    EXPECT_EQ(view.Total, QStringLiteral("Всего ответов:  1"));

    // After the pause: the next question, the field ready for it.
    EXPECT_EQ(Label("Qwet")->text(), QStringLiteral("SIEBEN plus NEUN ist "));
    EXPECT_EQ(Label("Label1")->text(), QString());
    EXPECT_EQ(Answ()->text(), QString());
    EXPECT_TRUE(Answ()->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), Answ());
    EXPECT_EQ(TextColour(Answ()), Blue);
    EXPECT_EQ(Label("CorrAnswer")->text(), QStringLiteral("Правильных ответов: 1"));
    EXPECT_TRUE(form_->findChild<QWidget*>(QStringLiteral("FictivBtn"))->isHidden());
}

TEST_F(MainWindowTest, PraiseColourStaysForALaterNotUnderstood) {
    Start({TestSettings::Dword(QStringLiteral("Delay"), 0)});
    Answer(RightAnswer());
    const int left = Label("Label1")->x();
    Answer(QStringLiteral("a"));
    EXPECT_EQ(Label("Label1")->text(), QStringLiteral("Не понял"));
    EXPECT_EQ(TextColour(Label("Label1")), Lime);
    EXPECT_EQ(Label("Label1")->x(), left);
}

// Seed 4 asks 13 - 9 = 4, so 5 is wrong. The total stays 0 because a question counts only once it
// is settled, by a right answer or by the second wrong one.
TEST_F(MainWindowTest, FirstWrongAnswerAsksForASecondTry) {
    Start({});
    AskSeeded(4);
    Answer(QStringLiteral("5"));
    EXPECT_EQ(Label("Label1")->text(), QStringLiteral("Попробуй еще раз"));
    EXPECT_EQ(TextColour(Label("Label1")), Purple);
    EXPECT_EQ(Label("Label1")->x(), 61); // centred under the question row
    EXPECT_EQ(Answ()->text(), QString());
    EXPECT_TRUE(Answ()->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), Answ());
    EXPECT_EQ(Label("Qwet")->text(), QStringLiteral("DREIZEHN minus NEUN ist "));
    EXPECT_EQ(Label("AllAnswer")->text(), QStringLiteral("Всего ответов:  0"));
}

// A question of a known seed, a wrong answer to it, and where the worked exercise and the
// continue button are centred under the question row.
struct RevealCase {
    const char* Name;
    std::uint32_t Seed;
    const char* Question;
    const char* Wrong;
    const char* Worked;
    int WorkedLeft;
    int NextBtnLeft;
};

class RevealTest : public MainWindowTest, public testing::WithParamInterface<RevealCase> {};

// The same wrong number is given twice: the first try empties the field, so the second is typed
// into an empty one and then stays there in red with the field locked.
TEST_P(RevealTest, SecondWrongAnswerRevealsTheWorkedExercise) {
    Start({});
    AskSeeded(GetParam().Seed);
    ASSERT_EQ(Label("Qwet")->text(), QString::fromUtf8(GetParam().Question));
    const QString wrong = QString::fromUtf8(GetParam().Wrong);
    Answer(wrong);
    Answer(wrong);
    EXPECT_EQ(Label("Label1")->text(), QString::fromUtf8(GetParam().Worked));
    EXPECT_EQ(TextColour(Label("Label1")), Red);
    EXPECT_EQ(Label("Label1")->x(), GetParam().WorkedLeft);
    EXPECT_EQ(Answ()->text(), wrong);
    EXPECT_EQ(TextColour(Answ()), Red);
    EXPECT_FALSE(Answ()->isEnabled());
    EXPECT_TRUE(NextBtn()->isVisible());
    EXPECT_EQ(NextBtn()->x(), GetParam().NextBtnLeft);
    EXPECT_EQ(QApplication::focusWidget(), NextBtn());
    EXPECT_EQ(Label("AllAnswer")->text(), QStringLiteral("Всего ответов:  1"));
    EXPECT_EQ(Label("CorrAnswer")->text(), QStringLiteral("Правильных ответов: 0"));
    const auto* client = form_->findChild<QWidget*>(QStringLiteral("ClientArea"));
    EXPECT_EQ(client->height(), NextBtn()->y() + NextBtn()->height());
}

// Both wrong answers are one above the result: 5 for 13 - 9 and 13 for 17 - 5. The left edges
// depend on text widths, so they hold for the fonts set up in main.
INSTANTIATE_TEST_SUITE_P(Exercises, RevealTest,
                         testing::Values(RevealCase{"Subtraction", 4, "DREIZEHN minus NEUN ist ",
                                                    "5", "НЕправильно    13 - 9 = 4", 23, 113},
                                         RevealCase{"LongQuestion", 10, "SIEBZEHN minus FUNF ist ",
                                                    "13", "НЕправильно    17 - 5 = 12", 15, 110}),
                         CaseName());

// With no language the question is empty, so the worked answer is wider than the row above.
TEST_F(MainWindowTest, WorkedAnswerWiderThanTheQuestionRowStaysInView) {
    // With HiLevel 0 the result is 0, so 1 is wrong both times.
    Start({TestSettings::Dword(QStringLiteral("Langwige"), 0),
           TestSettings::Dword(QStringLiteral("HiLevel"), 0)});
    Answer(QStringLiteral("1"));
    Answer(QStringLiteral("1"));
    const QLabel* feedback = Label("Label1");
    EXPECT_TRUE(feedback->text().endsWith(QStringLiteral(" = 0")));
    // Makes sure the case really occurs: the right edge of the field ends the row, and centring a
    // wider label under it would give a negative left edge, for instance -10 for a label 20 pixels
    // wider. It is expected to start at 0 instead.
    EXPECT_GT(feedback->width(), Answ()->x() + Answ()->width());
    EXPECT_EQ(feedback->x(), 0);
    const auto* client = form_->findChild<QWidget*>(QStringLiteral("ClientArea"));
    EXPECT_LE(feedback->width(), client->width());
}

enum class Press { Click, Enter, Space };

class ContinueTest : public MainWindowTest, public testing::WithParamInterface<Press> {};

TEST_P(ContinueTest, ContinueButtonLeadsToTheNextQuestion) {
    Start({});
    AskSeeded(4);
    Answer(QStringLiteral("5"));
    Answer(QStringLiteral("5"));
    switch (GetParam()) {
    case Press::Click:
        QTest::mouseClick(NextBtn(), Qt::LeftButton);
        break;
    case Press::Enter:
        QTest::keyClick(NextBtn(), Qt::Key_Return);
        break;
    case Press::Space:
        QTest::keyClick(NextBtn(), Qt::Key_Space);
        break;
    }
    EXPECT_TRUE(NextBtn()->isHidden());
    EXPECT_TRUE(Answ()->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), Answ());
    EXPECT_EQ(Label("Label1")->text(), QString());
    EXPECT_EQ(Answ()->text(), QString());
    EXPECT_EQ(TextColour(Answ()), Blue);
    EXPECT_EQ(Label("Qwet")->text(), QStringLiteral("NEUNZEHN minus SECHZEHN ist "));
    EXPECT_EQ(Label("AllAnswer")->text(), QStringLiteral("Всего ответов:  1"));
}

INSTANTIATE_TEST_SUITE_P(Ways, ContinueTest,
                         testing::Values(Press::Click, Press::Enter, Press::Space),
                         [](const testing::TestParamInfo<Press>& info) {
                             // Googletest needs a distinct name for each value. Anything that is
                             // neither Click nor Enter is named Space, so a new way needs its own
                             // branch here.
                             return std::string(info.param == Press::Click   ? "Click"
                                                : info.param == Press::Enter ? "Enter"
                                                                             : "Space");
                         });

// A new question replaces the texts but does not unlock the field; here the continue button does
// that. A caller of AskNewQuestion on a revealed question therefore leaves the child with that
// button still to press.
TEST_F(MainWindowTest, RevealedStateOutlivesANewQuestion) {
    Start({});
    AskSeeded(4);
    Answer(QStringLiteral("5"));
    Answer(QStringLiteral("5"));
    form_->AskNewQuestion(); // as confirming the settings dialog does
    EXPECT_EQ(Label("Qwet")->text(), QStringLiteral("NEUNZEHN minus SECHZEHN ist "));
    EXPECT_EQ(Label("Label1")->text(), QString());
    EXPECT_FALSE(Answ()->isEnabled());
    EXPECT_TRUE(NextBtn()->isVisible());

    QTest::mouseClick(NextBtn(), Qt::LeftButton);
    EXPECT_TRUE(Answ()->isEnabled());
    EXPECT_TRUE(NextBtn()->isHidden());
}

} // namespace
