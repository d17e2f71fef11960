// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/Quiz.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

// Checks the quiz itself: drawing, question and reveal texts, judging, counters, the change of
// language and the prize, plus the defaults of its settings. The fixture shares one settings
// object and one vocabulary with the quiz, so a test can change a limit or look at installed words
// from outside. A test usually calls Start to install a language, then DrawUntil to reach a known
// exercise, then EvaluateAnswer, and finally reads the quiz's public counters and texts.
class QuizTest : public ::testing::Test {
protected:
    QuizTest() { quiz.Random().Seed(1234); }

    void Start(LanguageId language) { quiz.StartQuiz(language, {}); }

    // Draws until the wanted exercise comes up, as a child would eventually see it.
    void DrawUntil(int first, int second, bool addition) {
        // Sums reach 38 at most, so 40 rejects only negative results. The value stays set after
        // the call, so a test that needs another limit must set it afterwards.
        settings.HiLevel = 40;
        // Of the 20 * 20 * 2 = 800 possible draws, 400 sums and 210 differences are not negative,
        // so a given exercise comes up about once in 610 questions. The loop's 100000 tries make a
        // miss practically impossible.
        for (int i = 0; i < 100000; ++i) {
            quiz.NewQuestion();
            // The second operand is negative for a subtraction, so callers pass 7, -3 for 7 - 3.
            // The operation is compared as well because 9 + 0 and 9 - 0 have the same operands.
            if (quiz.FirstOperand == first && quiz.SecondOperand == second &&
                quiz.IsAddition() == addition) {
                return;
            }
        }
        // FAIL returns from this helper only; the test that called it carries on with the last
        // exercise drawn.
        FAIL() << "never drew " << first << " " << second;
    }

    Settings settings;
    Vocabulary vocabulary;
    Quiz quiz{vocabulary, settings};
};

TEST_F(QuizTest, QuestionTextIsComposedFromTheInstalledWords) {
    Start(2);
    DrawUntil(12, 5, true);
    EXPECT_EQ(quiz.QuestionText, "TWELW plus FIVE is ");
    // Starting again in another language replaces the installed words, and the next question is
    // composed from the new ones.
    Start(1);
    DrawUntil(7, -3, false);
    EXPECT_EQ(quiz.QuestionText, "SIEBEN minus DREI ist ");
    Start(3);
    DrawUntil(19, -19, false);
    EXPECT_EQ(quiz.QuestionText, "ДЕВЯТНАДЦАТЬ минус ДЕВЯТНАДЦАТЬ будет ");
}

TEST_F(QuizTest, WithoutALanguageTheQuestionIsEmpty) {
    Start(0);
    quiz.NewQuestion();
    EXPECT_EQ(quiz.QuestionText, "");
}

TEST_F(QuizTest, DrawStaysWithinTheLimitForEveryHiLevel) {
    Start(3);
    for (int hiLevel = 0; hiLevel <= 40; ++hiLevel) {
        settings.HiLevel = static_cast<std::uint8_t>(hiLevel);
        std::set<int> results;
        for (int i = 0; i < 2000; ++i) {
            quiz.NewQuestion();
            ASSERT_GE(quiz.FirstOperand, 0);
            ASSERT_LE(quiz.FirstOperand, 19);
            // The sign depends on the operation, so the size is checked here and the sign below.
            ASSERT_LE(std::abs(quiz.SecondOperand), 19);
            if (quiz.IsAddition()) {
                ASSERT_GE(quiz.SecondOperand, 0);
            } else {
                ASSERT_LE(quiz.SecondOperand, 0);
            }
            ASSERT_GE(quiz.Result(), 0) << "HiLevel " << hiLevel;
            ASSERT_LE(quiz.Result(), hiLevel) << "HiLevel " << hiLevel;
            results.insert(quiz.Result());
        }
        // Every reachable result turns up: the draw is not stuck on a few exercises.
        EXPECT_EQ(static_cast<int>(results.size()), std::min(hiLevel, 38) + 1)
            << "HiLevel " << hiLevel;
    }
}

TEST_F(QuizTest, SubtractionOfZeroKeepsTheOperationFromTheDraw) {
    Start(2);
    // Negating 0 leaves 0, so the sign of the operand cannot show the minus. The texts below come
    // out right only if the operation is kept from the draw.
    DrawUntil(9, 0, false);
    EXPECT_EQ(quiz.QuestionText, "NINE minus ZERO is ");
    EXPECT_EQ(quiz.RevealText(), "НЕправильно    9 - 0 = 9");
    EXPECT_EQ(quiz.SpokenRevealText(), "Неправильно. 9 минус 0 равно 9");
}

TEST_F(QuizTest, RandomIsUniform) {
    RandomSource random;
    random.Seed(99);
    int counts[3] = {};
    for (int i = 0; i < 30000; ++i) {
        // The result is used as an index unchecked, so Random(3) has to stay within 0 to 2.
        ++counts[random.Random(3)];
    }
    for (const int count : counts) {
        // With a chance of 1/3 over 30000 draws the standard deviation is about 82, so 400 allows
        // nearly five of them.
        EXPECT_NEAR(count, 10000, 400);
    }
}

TEST_F(QuizTest, SeedingRepeatsTheSequence) {
    Start(2);
    quiz.Random().Seed(7);
    quiz.NewQuestion();
    const std::string first = quiz.QuestionText;
    quiz.Random().Seed(7);
    quiz.NewQuestion();
    EXPECT_EQ(quiz.QuestionText, first);
}

TEST_F(QuizTest, JudgingRemovesSpacesAnywhere) {
    Start(2);
    DrawUntil(7, 5, true);
    EXPECT_EQ(quiz.EvaluateAnswer(" 1 2 "), AnswerOutcome::Correct);
    DrawUntil(7, 5, true);
    // With the blank removed this is $C, hexadecimal for 12, the result of 7 + 5; X is another
    // prefix for the same.
    EXPECT_EQ(quiz.EvaluateAnswer("$ C"), AnswerOutcome::Correct);
    DrawUntil(7, 5, true);
    EXPECT_EQ(quiz.EvaluateAnswer("X C"), AnswerOutcome::Correct);
    EXPECT_EQ(quiz.CorrectAnswers, 3);
}

TEST_F(QuizTest, StopWordIsTheCurrentLanguagesOnly) {
    const struct {
        LanguageId language;
        const char* text;
        AnswerOutcome outcome;
    } cases[] = {
        {1, "HALT", AnswerOutcome::Stop},          {1, "STOP", AnswerOutcome::NotUnderstood},
        {2, "STOP", AnswerOutcome::Stop},          {2, "S TOP", AnswerOutcome::Stop},
        {2, "HALT", AnswerOutcome::NotUnderstood}, {2, "stop", AnswerOutcome::NotUnderstood},
        {3, "СТОП", AnswerOutcome::Stop},          {3, "STOP", AnswerOutcome::NotUnderstood},
        {0, "STOP", AnswerOutcome::NotUnderstood}, {0, "", AnswerOutcome::NotUnderstood},
    };
    for (const auto& c : cases) {
        // Starting resets the counters, so the check for 0 below speaks for this row alone. Blanks
        // are removed before the stop word is compared, but case matters: "S TOP" stops and "stop"
        // does not.
        Start(c.language);
        quiz.NewQuestion();
        EXPECT_EQ(quiz.EvaluateAnswer(c.text), c.outcome) << int(c.language) << " " << c.text;
        EXPECT_EQ(quiz.TotalAnswers, 0);
    }
}

TEST_F(QuizTest, NotUnderstoodChangesNothing) {
    Start(2);
    DrawUntil(5, 3, true);
    // One wrong try comes first, so that the unreadable texts have a count they could spoil:
    // Attempts must still be 1 after all five.
    EXPECT_EQ(quiz.EvaluateAnswer("7"), AnswerOutcome::TryAgain);
    for (const char* text : {"", "+", "ABC", "-$A", "1.5"}) {
        EXPECT_EQ(quiz.EvaluateAnswer(text), AnswerOutcome::NotUnderstood) << text;
    }
    EXPECT_EQ(quiz.Attempts, 1);
    EXPECT_EQ(quiz.TotalAnswers, 0);
}

TEST_F(QuizTest, SecondWrongTryRevealsAndCountsOnce) {
    Start(3);
    DrawUntil(5, 3, true);
    EXPECT_EQ(quiz.EvaluateAnswer("7"), AnswerOutcome::TryAgain);
    // An exercise enters the total only when it is settled, by a right answer or by the second
    // wrong one. After the first wrong try it is still open.
    EXPECT_EQ(quiz.TotalAnswers, 0);
    EXPECT_EQ(quiz.EvaluateAnswer("9"), AnswerOutcome::Reveal);
    EXPECT_EQ(quiz.Attempts, 2);
    EXPECT_EQ(quiz.TotalAnswers, 1);
    EXPECT_EQ(quiz.CorrectAnswers, 0);
    EXPECT_EQ(quiz.RevealText(), "НЕправильно    5 + 3 = 8");
    EXPECT_EQ(quiz.SpokenRevealText(), "Неправильно. 5 плюс 3 равно 8");
    quiz.NewQuestion();
    EXPECT_EQ(quiz.Attempts, 0);
}

TEST_F(QuizTest, CorrectAtTheSecondTryCountsOnce) {
    Start(3);
    DrawUntil(7, -3, false);
    // The result is 7 - 3 = 4, so -4 is a readable number but a wrong answer.
    EXPECT_EQ(quiz.EvaluateAnswer("-4"), AnswerOutcome::TryAgain);
    EXPECT_EQ(quiz.EvaluateAnswer("4"), AnswerOutcome::Correct);
    EXPECT_EQ(quiz.TotalAnswers, 1);
    EXPECT_EQ(quiz.CorrectAnswers, 1);
    // The text is built from the current exercise and is available even though the answer was
    // right in the end.
    EXPECT_EQ(quiz.RevealText(), "НЕправильно    7 - 3 = 4");
}

TEST_F(QuizTest, HiLevelZeroOnlyAsksForZero) {
    Start(2);
    settings.HiLevel = 0;
    for (int i = 0; i < 200; ++i) {
        quiz.NewQuestion();
        // Both 0 + 0 and differences such as 8 - 8 have the result 0, and "-0" reads as 0.
        EXPECT_EQ(quiz.EvaluateAnswer("-0"), AnswerOutcome::Correct);
    }
}

TEST_F(QuizTest, CounterTexts) {
    Start(2);
    EXPECT_EQ(quiz.TotalText(), "Всего ответов:  0");
    EXPECT_EQ(quiz.CorrectText(), "Правильных ответов: 0");
    quiz.TotalAnswers = 123;
    // The counters are plain public numbers and the texts show them as they are, even below zero.
    // The total has two blanks after its colon, the other text one.
    quiz.CorrectAnswers = -5;
    EXPECT_EQ(quiz.TotalText(), "Всего ответов:  123");
    EXPECT_EQ(quiz.CorrectText(), "Правильных ответов: -5");
}

TEST_F(QuizTest, StartAndChangeLanguageResetTheCounters) {
    Start(2);
    quiz.TotalAnswers = 4;
    quiz.CorrectAnswers = 3;
    std::string caption;
    // The first callback receives the new window caption; the second is left empty, which
    // ChangeLanguage must accept.
    quiz.ChangeLanguage(1, {[&](const std::string& text) { caption = text; }, {}});
    EXPECT_EQ(quiz.CurrentLanguage, 1);
    EXPECT_EQ(quiz.TotalAnswers, 0);
    EXPECT_EQ(quiz.CorrectAnswers, 0);
    EXPECT_EQ(caption, "Тримбола на немецком");
    // The index is the number itself, so entry 1 holds the word for one.
    EXPECT_EQ(vocabulary.NumberWords[1], "EINS");
}

TEST_F(QuizTest, PrizeDue) {
    const struct {
        bool enabled;
        int goal;
        const char* program;
        int correct;
        bool due;
    } cases[] = {
        {true, 3, "prize", 2, false},  {true, 3, "prize", 3, true}, {true, 3, "prize", 4, true},
        {false, 3, "prize", 3, false}, {true, 3, "", 3, false},     {true, 0, "prize", 1, true},
        {true, -5, "prize", 1, true},  {true, 0, "", 1, false},
    };
    Start(2);
    for (const auto& c : cases) {
        settings.PrizeEnabled = c.enabled;
        settings.PrizeGoal = c.goal;
        settings.PrizeProgram = c.program;
        // Set directly, so no questions have to be answered. A prize is due when it is enabled, a
        // program is named and the count has reached the goal: with goal 3, 2 is too few while 3
        // and 4 both qualify. A goal of 0 or -5 is already met by 1.
        quiz.CorrectAnswers = c.correct;
        EXPECT_EQ(quiz.PrizeDue(), c.due) << c.goal << " " << c.program << " " << c.correct;
    }
}

TEST(SettingsRecord, Defaults) {
    Settings settings;
    // Language and delay are first moved off their defaults, so the checks show that
    // SetStartDefaults writes them and does not merely find them.
    settings.Language = 3;
    settings.DelayMs = 5;
    settings.SetStartDefaults();
    EXPECT_EQ(settings.Language, 1);
    EXPECT_FALSE(settings.PrizeEnabled);
    EXPECT_EQ(settings.PrizeGoal, 20);
    EXPECT_EQ(settings.PrizeProgram, "");
    EXPECT_EQ(settings.DelayMs, 1000);
    EXPECT_EQ(settings.HiLevel, 20);
}

} // namespace
