// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SpokenStatus.h"
#include "tests/ui/CaseName.h"
#include "tests/ui/MainWindowFixture.h"
#include "ui/HandOverButton.h"

#include <QAccessible>
#include <QRegularExpression>

#include <cstdint>
#include <string>

namespace {

using TS = TestSettings;
using Line = TSpokenStatus::Line;

// What the window gives a screen reader to say, beside what it shows.
class SpokenStatusTest : public MainWindowTest {
protected:
    // Finds the status object through form_, so Start has to run before the first call. It gives
    // the text last said on that line, not a history.
    QString Said(Line line) const { return form_->findChild<TSpokenStatus*>()->LastSaid(line); }
    // Trimmed, so the anchored patterns (^ and $) match whatever blanks the label has around its
    // text.
    QString ShownQuestion() const { return Label("Qwet")->text().trimmed(); }
    // Comes straight from the quiz behind the window. Comparing Said with it shows that the reader
    // got the current question and not just some well-formed one.
    static QString SpokenQuestion() {
        return QString::fromStdString(ProgramQuiz.SpokenQuestionText());
    }

    static QAccessible::Role Role(QObject* object) {
        return QAccessible::queryAccessibleInterface(object)->role();
    }
};

// Results up to 0: the right answer is always 0, the question one of "n minus n is", which the
// window shows in capitals.
const QRegularExpression Question(QStringLiteral("^[a-z]+ (plus|minus) [a-z]+ is$"));

// With HiLevel 0 the right answer is 0 whatever is asked, so "1" is always wrong and "0" always
// right and the test need not read the question. The steps build on each other: two wrong answers,
// the next question, a right answer, then an empty one.
TEST_F(SpokenStatusTest, OneRoundInTheOrderTheChildHearsIt) {
    Start({TS::Dword("Langwige", 2), TS::Dword("HiLevel", 0), TS::Dword("Delay", 1)});
    // Once the window is active, after the reader has heard the window and its focused field.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Said(Line::Question).isEmpty(); }));
    EXPECT_TRUE(Question.match(Said(Line::Question)).hasMatch())
        << Said(Line::Question).toStdString();
    // The pattern above would also accept an earlier question; this ties the spoken text to the
    // one the quiz holds now.
    EXPECT_EQ(Said(Line::Question), SpokenQuestion());

    // The first wrong answer leaves another try; the second one, below, gives the solution away.
    Answer(QStringLiteral("1"));
    EXPECT_EQ(Said(Line::Feedback), QStringLiteral("Попробуй еще раз"));
    // In the pattern below \2 repeats the digits of the inner group, so "7 минус 7 равно 0" passes
    // and "7 минус 5 равно 0" does not. For plus, just 0 and 0 can add up to 0.
    Answer(QStringLiteral("1"));
    // The signs as words; the window shows the worked answer as it is written.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^Неправильно\\. (0 плюс 0|(\\d+) минус \\2) равно 0$"))
            .match(Said(Line::Feedback))
            .hasMatch())
        << Said(Line::Feedback).toStdString();
    EXPECT_EQ(Label("Label1")->text(), QString::fromStdString(ProgramQuiz.RevealText()));

    QTest::keyClick(NextBtn(), Qt::Key_Return);
    // Read straight after the key press with no waiting: the new question must have been said by
    // the time the key event returns.
    EXPECT_EQ(Said(Line::Question), SpokenQuestion());

    QString praise;
    QString questionDuringPause;
    // The watch has to exist before the right answer is given, and it copies what was said into
    // the two strings while the pause lasts. After Answer returns it is too late to look, as the
    // next question has been said by then.
    const PauseWatch watch(form_.get(), [&] {
        praise = Said(Line::Feedback);
        questionDuringPause = Said(Line::Question);
    });
    // The question being answered, kept for comparison with the one seen during the pause.
    const QString asked = Said(Line::Question);
    Answer(QStringLiteral("0"));
    // If the watch never looked, both strings would still be empty and the comparisons below would
    // tell nothing about the window.
    ASSERT_TRUE(watch.Looked());
    EXPECT_EQ(praise, QStringLiteral("Правильно"));
    EXPECT_EQ(questionDuringPause, asked) << "the next question comes after the pause";
    EXPECT_EQ(Said(Line::Question), SpokenQuestion());

    // An empty answer is neither right nor wrong and gets a reply of its own.
    Answer(QString());
    EXPECT_EQ(Said(Line::Feedback), QStringLiteral("Не понял"));
}

// One language's pair of patterns: Shown for the label and Said for the reader. Both are regular
// expressions in UTF-8, hence fromUtf8 in the test; Language is the number stored as Langwige.
struct QuestionCase {
    std::string Name;
    int Language;
    const char* Shown;
    const char* Said;
};

// Adds the parameter through WithParamInterface because the fixture already is a GoogleTest test;
// TestWithParam would bring in a second Test base.
class SpokenQuestionTest : public SpokenStatusTest,
                           public testing::WithParamInterface<QuestionCase> {};

// The reader gets the question in small letters in every language; the window keeps the capitals.
TEST_P(SpokenQuestionTest, IsSaidInSmallLetters) {
    Start({TS::Dword("Langwige", GetParam().Language)});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Said(Line::Question).isEmpty(); }));
    EXPECT_TRUE(
        QRegularExpression(QString::fromUtf8(GetParam().Shown)).match(ShownQuestion()).hasMatch())
        << ShownQuestion().toStdString();
    EXPECT_TRUE(QRegularExpression(QString::fromUtf8(GetParam().Said))
                    .match(Said(Line::Question))
                    .hasMatch())
        << Said(Line::Question).toStdString();
    EXPECT_EQ(Said(Line::Question), SpokenQuestion());
}

// The window shows the table's spelling; the reader, now and when asked to read the question
// again (its description), gets the words.
TEST_F(SpokenStatusTest, TheShownSpellingIsSaidAsTheWord) {
    struct Case {
        int Language;
        QString Shown;
        QString Said;
    };
    const Case cases[] = {
        {1, QStringLiteral("FUNF"), QStringLiteral("fünf")},
        {1, QStringLiteral("ZWOLF"), QStringLiteral("zwölf")},
        {2, QStringLiteral("TWELW"), QStringLiteral("twelve")},
    };
    // Every case opens a window of its own, since the language comes from the settings given to
    // Start.
    for (const Case& each : cases) {
        // Results up to 40 leave room for questions with five or twelve in them.
        Start({TS::Dword("Langwige", each.Language), TS::Dword("HiLevel", 40)});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Said(Line::Question).isEmpty(); }));
        // The word boundaries keep a longer word that merely begins with FUNF from ending the
        // search.
        const QRegularExpression word(QStringLiteral("\\b%1\\b").arg(each.Shown));
        // The question already on show is tried first, then those of seeds 1 to 1999 until one has
        // the word. Fixed seeds make the search the same on every run. The loop can end without a
        // find, so the assertion after it checks again.
        std::uint32_t seed = 1;
        for (; seed < 2000 && !word.match(ShownQuestion()).hasMatch(); ++seed) {
            AskSeeded(seed);
        }
        ASSERT_TRUE(word.match(ShownQuestion()).hasMatch()) << each.Shown.toStdString();
        EXPECT_TRUE(Said(Line::Question).contains(each.Said)) << Said(Line::Question).toStdString();
        // Ignoring case matters here: merely putting FUNF into small letters would give "funf",
        // which this still catches, while "fünf" passes.
        EXPECT_FALSE(Said(Line::Question).contains(each.Shown, Qt::CaseInsensitive));
        // The two accessible texts differ on purpose: the description holds the spoken words, the
        // name stays the label's own text.
        EXPECT_EQ(Label("Qwet")->accessibleDescription(), Said(Line::Question));
        EXPECT_EQ(QAccessible::queryAccessibleInterface(Label("Qwet"))->text(QAccessible::Name),
                  Label("Qwet")->text())
            << "the label keeps its text for the reader";
        // Closes this window before the next pass starts one in another language.
        form_.reset();
    }
}

// The German spoken pattern uses \p{Ll}, any small letter, because words such as "fünf" fall
// outside a-z, while the shown German spelling keeps to A-Z. Each pattern allows a single word on
// either side of plus or minus.
INSTANTIATE_TEST_SUITE_P(
    Languages, SpokenQuestionTest,
    testing::Values(QuestionCase{"German", 1, "^[A-Z]+ (plus|minus) [A-Z]+ ist$",
                                 "^\\p{Ll}+ (plus|minus) \\p{Ll}+ ist$"},
                    QuestionCase{"English", 2, "^[A-Z]+ (plus|minus) [A-Z]+ is$",
                                 "^[a-z]+ (plus|minus) [a-z]+ is$"},
                    QuestionCase{"Russian", 3, "^[А-Я]+ (плюс|минус) [А-Я]+ будет$",
                                 "^[а-я]+ (плюс|минус) [а-я]+ будет$"}),
    CaseName());

// The status object is there for the reader alone, so neither it nor any widget inside it may take
// up room or become a stop for the Tab key.
TEST_F(SpokenStatusTest, TheStatusAreaShowsNothingAndTakesNoFocus) {
    Start({TS::Dword("Langwige", 2)});
    auto* status = form_->findChild<TSpokenStatus*>();
    EXPECT_EQ(status->size(), QSize(0, 0));
    EXPECT_EQ(status->focusPolicy(), Qt::NoFocus);
    // findChildren goes down through all levels, so notices nested deeper are checked as well.
    for (const QWidget* notice : status->findChildren<QWidget*>()) {
        EXPECT_EQ(notice->size(), QSize(0, 0));
        EXPECT_EQ(notice->focusPolicy(), Qt::NoFocus);
    }
    EXPECT_NE(status->parentWidget(), Label("Qwet")->parentWidget()) << "outside the client area";
}

TEST_F(SpokenStatusTest, RolesAReaderFinds) {
    Start({TS::Dword("Langwige", 2)});
    auto* status = form_->findChild<TSpokenStatus*>();
    // The roles are how a reader tells the status area and its notices from ordinary controls.
    EXPECT_EQ(Role(status), QAccessible::StatusBar);
    for (QWidget* notice : status->findChildren<QWidget*>()) {
        EXPECT_EQ(Role(notice), QAccessible::Notification);
    }
    // The bevels are looked up by object name and must be reported as whitespace, not as something
    // to read.
    for (const char* bevel : {"Bevel1", "Bevel2"}) {
        EXPECT_EQ(Role(form_->findChild<QWidget*>(QLatin1String(bevel))), QAccessible::Whitespace)
            << bevel;
    }
}

TEST_F(SpokenStatusTest, TheHandOverButtonExistsForAReaderOnlyWhileShown) {
    Start({TS::Dword("Langwige", 2)});
    auto* button = form_->findChild<THandOverButton*>(QStringLiteral("FictivBtn"));
    ASSERT_NE(button, nullptr);
    // Fetched while the button is hidden and used again after show(): the same interface must
    // change its answer with the button's visibility, not fix it when it is made.
    QAccessibleInterface* handOver = QAccessible::queryAccessibleInterface(button);
    EXPECT_FALSE(handOver->isValid());
    QAccessibleInterface* area = handOver->parent();
    // Goes through the parent's children as a reader would, since an interface can be invalid and
    // still be listed.
    for (int i = 0; i < area->childCount(); ++i) {
        EXPECT_NE(area->child(i), handOver) << "listed among the window's controls";
    }
    button->show();
    EXPECT_TRUE(handOver->isValid());
    button->hide();
}

} // namespace
