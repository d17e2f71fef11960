// SPDX-License-Identifier: GPL-3.0-or-later
#include "Answers.h"
#include "diary/figures/DiaryData.h"

#include <gtest/gtest.h>

namespace {

using Outcome = JournalOutcome;
constexpr LanguageId German = 1;
constexpr LanguageId English = 2;
constexpr LocalDay Dec24{2026, 12, 24};

AnswerRecord At24(int minute, Outcome outcome, int wrongBefore, LanguageId language, int first,
                  bool addition, int second) {
    return Exercise(Answer(At(Dec24, 10, minute), outcome, wrongBefore), language, first, addition,
                    second);
}

struct Row {
    LanguageId Language;
    int First;
    bool Addition;
    int Second;
    int Asked;
    int Wrong;
    int LastMinute;
    bool LastRightAtOnce;
};

void ExpectRanked(const std::vector<MissedExercise>& missed, const std::vector<Row>& expected) {
    ASSERT_EQ(missed.size(), expected.size());
    for (std::size_t i = 0; i < missed.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "place " << i);
        const MissedExercise& m = missed[i];
        const Row& e = expected[i];
        EXPECT_EQ(m.Language, e.Language);
        EXPECT_EQ(m.Asked.FirstOperand, e.First);
        EXPECT_EQ(m.Asked.Addition, e.Addition);
        EXPECT_EQ(m.Asked.SecondMagnitude, e.Second);
        EXPECT_EQ(m.TimesAsked, e.Asked);
        EXPECT_EQ(m.Wrong, e.Wrong);
        EXPECT_EQ(m.LastAsked.UtcMs, At(Dec24, 10, e.LastMinute).UtcMs);
        EXPECT_EQ(m.LastRightAtOnce, e.LastRightAtOnce);
    }
}

TEST(RankMissedTest, MostOftenWrongFirstPerLanguage) {
    const std::vector<AnswerRecord> answers{
        // 13 - 9 in German: revealed, right after "try again", then right at once.
        At24(0, Outcome::TryAgain, 0, German, 13, false, 9),
        At24(1, Outcome::Reveal, 1, German, 13, false, 9),
        At24(2, Outcome::TryAgain, 0, German, 13, false, 9),
        At24(3, Outcome::Correct, 1, German, 13, false, 9),
        At24(4, Outcome::Correct, 0, German, 13, false, 9),
        // 7 + 5 in German: once, revealed; as often wrong as 13 + 9 below but asked earlier.
        At24(5, Outcome::TryAgain, 0, German, 7, true, 5),
        At24(6, Outcome::Reveal, 1, German, 7, true, 5),
        // 4 + 4 in German: wrong once in two askings, so it ranks after those wrong in one.
        At24(7, Outcome::Correct, 0, German, 4, true, 4),
        At24(8, Outcome::TryAgain, 0, German, 4, true, 4),
        At24(9, Outcome::Correct, 1, German, 4, true, 4),
        // Always right, or not understood: not missed.
        At24(10, Outcome::Correct, 0, German, 2, true, 2),
        At24(11, Outcome::NotUnderstood, 0, German, 3, false, 1),
        At24(12, Outcome::Correct, 0, German, 3, false, 1),
        // Left after a "try again" (the stop word came next): missed, as the repeat rule has it.
        At24(13, Outcome::TryAgain, 0, German, 6, false, 6),
        // The same 13 - 9 in English is an exercise of its own.
        At24(14, Outcome::TryAgain, 0, English, 13, false, 9),
        At24(15, Outcome::Correct, 1, English, 13, false, 9),
        // 13 + 9 is not 13 - 9.
        At24(16, Outcome::TryAgain, 0, German, 13, true, 9),
        At24(17, Outcome::Reveal, 1, German, 13, true, 9),
    };
    ExpectRanked(RankMissed(answers), {{German, 13, false, 9, 3, 2, 4, true},
                                       {German, 13, true, 9, 1, 1, 17, false},
                                       {German, 6, false, 6, 1, 1, 13, false},
                                       {German, 7, true, 5, 1, 1, 6, false},
                                       {German, 4, true, 4, 2, 1, 9, false},
                                       {English, 13, false, 9, 1, 1, 15, false}});
}

TEST(RankMissedTest, NothingWrongNothingListed) {
    EXPECT_TRUE(RankMissed({}).empty());
    EXPECT_TRUE(RankMissed({At24(0, Outcome::Correct, 0, German, 1, true, 1),
                            At24(1, Outcome::NotUnderstood, 0, German, 1, true, 2),
                            At24(2, Outcome::Correct, 0, German, 1, true, 2)})
                    .empty());
}

// A "try again" whose exercise began before what was read is still one miss, once.
TEST(RankMissedTest, SecondTryWithoutItsFirstIsOneMiss) {
    ExpectRanked(RankMissed({At24(0, Outcome::Reveal, 1, German, 8, false, 5),
                             At24(1, Outcome::Correct, 1, German, 9, false, 5)}),
                 {{German, 8, false, 5, 1, 1, 0, false}});
}

} // namespace
