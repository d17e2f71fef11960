// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/Quiz.h"

#include "TestHistory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Checks how a quiz mixes due repeats into its random draw. PlainDraws replays that draw on a
// second generator with the same seed, so a test can tell drawn exercises from repeats put in
// between. The fixture owns the settings, vocabulary, past answers and clock the quiz works with.
// Where past answers matter, a test fills history.Answers before StartRepeat, then asks and
// answers through Next, Right and Miss. The comparisons hold only while a repeat takes no number
// from the generator.
constexpr std::int64_t Today = 20811;
constexpr std::uint32_t Seed = 4321;

// The draw as it stands without repeats: all three drawn afresh until the result fits.
std::vector<Exercise> PlainDraws(std::uint32_t seed, int hiLevel, int count) {
    RandomSource random;
    random.Seed(seed);
    std::vector<Exercise> draws;
    while (static_cast<int>(draws.size()) < count) {
        // The order and ranges of these three calls must match the quiz's own draw, or the two
        // sequences drift apart from the first question on.
        const int first = random.Random(20);
        const int second = random.Random(20);
        const bool addition = random.Random(2) >= 1;
        const int result = addition ? first + second : first - second;
        // A result outside the limit costs three numbers from the generator and adds nothing: 3 -
        // 9 is dropped, and both operands and the operation are drawn again.
        if (result >= 0 && result <= hiLevel) {
            draws.push_back({first, second, addition});
        }
    }
    return draws;
}

class QuizRepeatTest : public ::testing::Test {
protected:
    QuizRepeatTest() {
        settings.HiLevel = 20;
        quiz.StartQuiz(2, {});
        // Seeded after StartQuiz, so the next question starts the sequence that PlainDraws(Seed,
        // ...) gives.
        quiz.Random().Seed(Seed);
    }

    bool StartRepeat() {
        // The lambda reads now when it is called, so a test moves the clock by assigning to now.
        return quiz.StartRepeat(history, [this] { return now; });
    }

    Exercise Next() {
        quiz.NewQuestion();
        return quiz.CurrentExercise();
    }

    // Offset 0 gives the right answer; any other offset gives a wrong one that is still a readable
    // number.
    std::string Answer(int offset) { return std::to_string(quiz.Result() + offset); }

    // The current exercise goes wrong twice: "try again", then revealed.
    void Miss() {
        // A failed ASSERT_EQ leaves only this helper, and the calling test goes on with the next
        // line.
        ASSERT_EQ(quiz.EvaluateAnswer(Answer(1)), AnswerOutcome::TryAgain);
        ASSERT_EQ(quiz.EvaluateAnswer(Answer(2)), AnswerOutcome::Reveal);
    }

    void Right() { ASSERT_EQ(quiz.EvaluateAnswer(Answer(0)), AnswerOutcome::Correct); }

    // The exercises of one run, each answered right.
    std::vector<Exercise> RunOfRights(int count) {
        std::vector<Exercise> asked;
        for (int i = 0; i < count; ++i) {
            asked.push_back(Next());
            Right();
        }
        return asked;
    }

    Settings settings;
    Vocabulary vocabulary;
    // Declared after the settings and vocabulary because members are built in that order and the
    // quiz is constructed from both. Tests change settings.HiLevel later, and the next question
    // goes by the new limit.
    Quiz quiz{vocabulary, settings};
    TestHistory history;
    Moment now = AtNoon(Today, 3 * 3600);
};

TEST_F(QuizRepeatTest, WithoutRepeatTheDrawIsThePlainOne) {
    for (const std::uint32_t seed : {1u, Seed, 99999u}) {
        // The limit 0 leaves only exercises with result 0, while 40 rejects only negative results,
        // since 19 + 19 = 38 is the largest sum.
        for (const int hiLevel : {0, 7, 20, 40}) {
            settings.HiLevel = static_cast<std::uint8_t>(hiLevel);
            quiz.Random().Seed(seed);
            EXPECT_EQ(RunOfRights(300), PlainDraws(seed, hiLevel, 300)) << seed << " " << hiLevel;
        }
    }
}

// With nothing due, or only what may not come back here, the draw is the plain one.
TEST_F(QuizRepeatTest, WithNothingDueTheDrawIsThePlainOne) {
    const Exercise missed{7, 5, true};
    const struct {
        const char* what;
        // The days decide most rows. A miss today is due tomorrow at the earliest. One missed two
        // days ago and right yesterday is next due on the 3rd day after the miss, which is
        // tomorrow. Right answers on two different days retire an exercise. The row above the
        // limit has 15 + 6 = 21 against 20.
        std::vector<PastAnswer> answers;
    } cases[] = {
        {"no answers", {}},
        {"only right answers", {RightAtOnce(Today - 1, missed)}},
        {"another language", {Missed(Today - 1, missed, 3)}},
        {"above the limit", {Missed(Today - 1, {15, 6, true})}},
        {"missed today in an earlier run", {Missed(Today, missed)}},
        {"asked since", {Missed(Today - 2, missed), RightAtOnce(Today - 1, missed)}},
        {"retired",
         {Missed(Today - 5, missed), RightAtOnce(Today - 4, missed),
          RightAtOnce(Today - 2, missed)}},
    };
    for (const auto& c : cases) {
        history.Answers = c.answers;
        // The case before has used up 200 questions of the sequence, so it must start again here.
        quiz.Random().Seed(Seed);
        ASSERT_TRUE(StartRepeat());
        EXPECT_EQ(RunOfRights(200), PlainDraws(Seed, 20, 200)) << c.what;
    }
}

TEST_F(QuizRepeatTest, AMissComesBackAfterTwoOthers) {
    ASSERT_TRUE(StartRepeat());
    const std::vector<Exercise> plain = PlainDraws(Seed, 20, 3);
    EXPECT_EQ(Next(), plain[0]);
    Miss();
    // Draws 1 and 2 are the two others that must come between a miss and its return.
    EXPECT_EQ(RunOfRights(2), std::vector<Exercise>(plain.begin() + 1, plain.end()));
    EXPECT_EQ(Next(), plain[0]);
    EXPECT_TRUE(quiz.AskedAgain());
    EXPECT_EQ(quiz.Attempts, 0);
    // Once right, it waits for the next day; the draw goes on where it left off.
    Right();
    // Three draws are used up, and the repeat took none, so the run goes on at index 3 and its 20
    // questions end at index 22.
    const std::vector<Exercise> later = PlainDraws(Seed, 20, 23);
    EXPECT_EQ(RunOfRights(20), std::vector<Exercise>(later.begin() + 3, later.end()));
}

TEST_F(QuizRepeatTest, ARepeatIsAskedJudgedAndCountedLikeAnyExercise) {
    const struct {
        Exercise exercise;
        const char* question = nullptr;
        // Signed: a subtraction stores the negated operand, so 13 - 9 has -9 here. For 9 - 0 the
        // sign says nothing, and only the operation value, 0.0 for minus and 1.0 for plus, tells
        // the two apart.
        int second = 0;
        double operation = 0.0;
        const char* reveal = nullptr;
    } cases[] = {
        {{13, 9, false}, "THIRTEEN minus NINE is ", -9, 0.0, "НЕправильно    13 - 9 = 4"},
        {{9, 0, false}, "NINE minus ZERO is ", 0, 0.0, "НЕправильно    9 - 0 = 9"},
        {{7, 5, true}, "SEVEN plus FIVE is ", 5, 1.0, "НЕправильно    7 + 5 = 12"},
    };
    for (const auto& c : cases) {
        quiz.StopRepeat();
        quiz.NewQuestion(); // so that the previous exercise was no repeat
        // Missed yesterday, so it is due today and comes as the first question after StartRepeat.
        history.Answers = {Missed(Today - 1, c.exercise)};
        ASSERT_TRUE(StartRepeat());
        quiz.TotalAnswers = 0;
        quiz.CorrectAnswers = 0;
        EXPECT_EQ(Next(), c.exercise);
        EXPECT_TRUE(quiz.AskedAgain());
        EXPECT_EQ(quiz.QuestionText, c.question);
        EXPECT_EQ(quiz.SecondOperand, c.second);
        EXPECT_EQ(quiz.OperationDraw, c.operation);
        EXPECT_EQ(quiz.RevealText(), c.reveal);
        // The results here are 4, 9 and 12, so 99 is wrong in all the cases. The two tries that
        // follow still count as one answer.
        EXPECT_EQ(quiz.EvaluateAnswer("99"), AnswerOutcome::TryAgain);
        EXPECT_EQ(quiz.EvaluateAnswer(Answer(0)), AnswerOutcome::Correct);
        EXPECT_EQ(quiz.TotalAnswers, 1);
        EXPECT_EQ(quiz.CorrectAnswers, 1);
    }
}

TEST_F(QuizRepeatTest, NeverTwoRepeatsInARow) {
    const std::vector<Exercise> missed = {{13, 9, false}, {7, 5, true}, {2, 2, true}};
    for (int i = 0; i < 3; ++i) {
        // These fall due on Today - 2, Today - 1 and Today, so all three are waiting when the run
        // starts, in the order of the list.
        history.Answers.push_back(Missed(Today - 3 + i, missed[i])); // oldest first
    }
    ASSERT_TRUE(StartRepeat());
    const std::vector<Exercise> plain = PlainDraws(Seed, 20, 4);
    const std::vector<Exercise> asked = RunOfRights(7);
    // Repeats and draws alternate while something is due; after the third repeat the plain draw
    // simply continues.
    EXPECT_EQ(asked, (std::vector<Exercise>{missed[0], plain[0], missed[1], plain[1], missed[2],
                                            plain[2], plain[3]}));
}

TEST_F(QuizRepeatTest, AMissOfTheRunWaitsBehindARepeat) {
    history.Answers = {Missed(Today - 2, {13, 9, false}), Missed(Today - 1, {7, 5, true})};
    ASSERT_TRUE(StartRepeat());
    const std::vector<Exercise> plain = PlainDraws(Seed, 20, 4);
    // Due since yesterday, so it goes ahead of 7 + 5, which is due only since today.
    EXPECT_EQ(Next(), (Exercise{13, 9, false}));
    Right();
    EXPECT_EQ(Next(), plain[0]);
    Miss();
    EXPECT_EQ(Next(), (Exercise{7, 5, true})); // waited since midnight
    Right();
    // Only one other exercise has followed the miss so far, and the previous question was a
    // repeat, so the draw has its turn.
    EXPECT_EQ(Next(), plain[1]);
    Right();
    // Two others have followed the miss; the previous one was no repeat.
    EXPECT_EQ(Next(), plain[0]);
    EXPECT_TRUE(quiz.AskedAgain());
}

// A run on each day played, the exercise missed on day 0: the days after it when it came back.
TEST_F(QuizRepeatTest, DaysLaterInNewRuns) {
    const Exercise missed{13, 9, false};
    const struct {
        const char* what;
        std::int64_t firstDayPlayed;
        // Compared with the day number, which starts at 1 or later, so -1 means no wrong answer at
        // all.
        std::int64_t wrongOn; // right at the first try on every other day it is back
        std::vector<std::int64_t> backOn;
    } cases[] = {
        {"back on the 1st and 3rd day, then retired", 1, -1, {1, 3}},
        {"not played at first: overdue, then the 7th", 3, -1, {3, 7}},
        {"a new miss starts over", 1, 3, {1, 3, 4, 6}},
    };
    for (const auto& c : cases) {
        history.Answers = {Missed(Today, missed)};
        std::vector<std::int64_t> backOn;
        for (std::int64_t day = c.firstDayPlayed; day <= 20; ++day) {
            now = AtNoon(Today + day, 3 * 3600);
            quiz.StopRepeat();
            quiz.NewQuestion(); // the previous run's last exercise was no repeat
            ASSERT_TRUE(StartRepeat());
            // Next must run first, as AskedAgain tells about the question it has just put. Both
            // checks are needed because the plain draw can also come up with 13 - 9 by chance.
            if (Next() == missed && quiz.AskedAgain()) {
                backOn.push_back(day);
                // The answer is put into the history by hand, because the next pass starts a new
                // run that learns of it from there. In the last case the miss on day 3 restarts
                // the count: back on day 4, then on 3 + 3 = 6.
                history.Answers.push_back(day == c.wrongOn ? Missed(Today + day, missed)
                                                           : RightAtOnce(Today + day, missed));
            }
        }
        EXPECT_EQ(backOn, c.backOn) << c.what;
    }
}

TEST_F(QuizRepeatTest, ALoweredLimitKeepsItAway) {
    history.Answers = {Missed(Today - 1, {15, 4, true})};
    settings.HiLevel = 18;
    ASSERT_TRUE(StartRepeat());
    // 15 + 4 = 19 is above 18, so the exercise stays due but is passed over for 50 questions.
    // Raising the limit to 19 brings it with the very next question, without a new StartRepeat.
    EXPECT_EQ(RunOfRights(50), PlainDraws(Seed, 18, 50));
    settings.HiLevel = 19;
    EXPECT_EQ(Next(), (Exercise{15, 4, true}));
}

TEST_F(QuizRepeatTest, AnotherLanguagesMissComesBackInItsLanguage) {
    // The last argument is the language of the past answer, here 1, while the fixture's quiz runs
    // in 2.
    history.Answers = {Missed(Today - 1, {15, 4, true}, 1)};
    ASSERT_TRUE(StartRepeat());
    EXPECT_EQ(RunOfRights(20), PlainDraws(Seed, 20, 20));
    // The run is not restarted: the change of language alone makes the waiting exercise eligible.
    quiz.ChangeLanguage(1, {});
    EXPECT_EQ(Next(), (Exercise{15, 4, true}));
    EXPECT_EQ(quiz.QuestionText, "FUNFZEHN plus VIER ist ");
}

TEST_F(QuizRepeatTest, AnUnreadableHistoryLeavesTheDrawAlone) {
    history.Answers = {Missed(Today - 1, {13, 9, false})};
    history.Readable = false;
    EXPECT_FALSE(StartRepeat());
    const std::vector<Exercise> plain = PlainDraws(Seed, 20, 11);
    quiz.NewQuestion();
    Miss();
    // Neither the old miss nor the one just made comes back: the ten questions after it are draws
    // 1 to 10.
    EXPECT_EQ(RunOfRights(10), std::vector<Exercise>(plain.begin() + 1, plain.end()));
}

} // namespace
