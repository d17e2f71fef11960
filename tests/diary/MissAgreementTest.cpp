// SPDX-License-Identifier: GPL-3.0-or-later
// The diary's missed exercises and the trainer's repeat rule, read from the same journals, tell
// the same misses: the diary lists exactly the exercises the rule took a miss of, with the day
// the rule has them due.
// Before the tests' helpers, whose Exercise() hides the quiz's type of that name.
#include "journal/JournalHistory.h"
#include "quiz/RepeatRule.h"
#include "quiz/Vocabulary.h"

#include "Answers.h"
#include "JournalFixture.h"
#include "diary/figures/DiaryData.h"
#include "journal/Journal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <tuple>
#include <vector>

namespace {

using Outcome = JournalOutcome;
constexpr LocalDay Today{2026, 12, 24};

using Key = std::tuple<LanguageId, int, int, bool>; // language, first, second, addition

// Journals of runs over the three weeks before today, drawn from a small set of exercises so
// that misses come back, are learnt and missed again. An exercise is right at once, right after
// a "try again", revealed, or left after a "try again" when the run ends there (the stop word, a
// kill); "not understood"s fall in between, and the language changes between runs.
struct DrawnJournal {
    std::set<Key> Missed; // every exercise with a "try again" or a revealed answer
    int Exercises = 0;    // exercises with a verdict
    int RightAtOnce = 0;
};

DrawnJournal Draw(const JournalFixture& files, unsigned seed) {
    std::mt19937 random(seed);
    const auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const std::vector<std::tuple<int, int, bool>> pool{
        {7, 3, false}, {13, 9, false}, {9, 9, true}, {4, 5, true}, {19, 0, false}};
    DrawnJournal drawn;
    for (int day = -20; day <= 0; ++day) {
        if (pick(0, 2) == 0) {
            continue;
        }
        const LocalDay date = DayOfNumber(DayNumber(Today) + day);
        const auto language = static_cast<LanguageId>(pick(1, 2));
        std::vector<AnswerRecord> answers;
        int second = 0;
        const auto add = [&](Outcome outcome, int wrongBefore,
                             const std::tuple<int, int, bool>& e) {
            AnswerRecord answer = Answer(At(date, 10, 0, second), outcome, wrongBefore, 1500);
            answer = Exercise(answer, language, std::get<0>(e), std::get<2>(e), std::get<1>(e));
            answers.push_back(answer);
            second += 5;
        };
        const int count = pick(1, 8);
        for (int i = 0; i < count; ++i) {
            const auto& exercise = pool.at(static_cast<std::size_t>(pick(0, 4)));
            const Key key{language, std::get<0>(exercise), std::get<1>(exercise),
                          std::get<2>(exercise)};
            if (pick(0, 5) == 0) {
                add(Outcome::NotUnderstood, 0, exercise);
            }
            ++drawn.Exercises;
            const int how = pick(0, 9);
            if (how < 5) {
                add(Outcome::Correct, 0, exercise);
                ++drawn.RightAtOnce;
                continue;
            }
            add(Outcome::TryAgain, 0, exercise);
            drawn.Missed.insert(key);
            if (how == 9) {
                break; // the run ends on the "try again"
            }
            add(how < 8 ? Outcome::Correct : Outcome::Reveal, 1, exercise);
        }
        files.Record("Маша", At(date, 10, 0), At(date, 10, 0, second), answers);
    }
    return drawn;
}

class MissAgreementTest : public testing::TestWithParam<unsigned> {};

TEST_P(MissAgreementTest, DiaryListsWhatTheRepeatRuleBringsBack) {
    const JournalFixture files;
    const DrawnJournal drawn = Draw(files, GetParam());
    const auto journal = Journal::Open(files.PathUtf8(), JournalAccess::Read);
    ASSERT_EQ(journal->State(), JournalState::Ready) << journal->Message();

    const std::optional<DiarySummary> summary =
        ReadDiary(*journal, std::string("Маша"), std::nullopt, Today);
    ASSERT_TRUE(summary);
    RepeatRule rule;
    JournalHistory history(*journal, "Маша");
    ASSERT_TRUE(history.ForEachAnswer([&rule](const PastAnswer& past) { rule.AddPast(past); }));

    std::map<Key, std::optional<LocalDay>> listed;
    for (const MissedExercise& missed : summary->Missed) {
        EXPECT_GT(missed.Wrong, 0);
        listed[{missed.Language, missed.Asked.FirstOperand, missed.Asked.SecondMagnitude,
                missed.Asked.Addition}] = missed.DueAgain;
    }
    std::set<Key> listedKeys;
    for (const auto& [key, due] : listed) {
        listedKeys.insert(key);
    }
    EXPECT_EQ(listedKeys, drawn.Missed);
    for (LanguageId language = 1; language <= LanguageCount; ++language) {
        for (int first = 0; first <= 19; ++first) {
            for (int second = 0; second <= 19; ++second) {
                for (const bool addition : {false, true}) {
                    const Key key{language, first, second, addition};
                    const std::optional<std::int64_t> ruleDay =
                        rule.DueFromDay(language, {first, second, addition});
                    const auto found = listed.find(key);
                    if (found == listed.end()) {
                        EXPECT_FALSE(ruleDay) << first << (addition ? "+" : "-") << second;
                        continue;
                    }
                    const std::optional<LocalDay> expected =
                        ruleDay ? std::optional(std::max(DayOfNumber(*ruleDay), Today))
                                : std::nullopt;
                    EXPECT_EQ(found->second, expected) << first << (addition ? "+" : "-") << second;
                }
            }
        }
    }

    int exercises = 0;
    int rightAtOnce = 0;
    for (const DayRow& day : summary->Days) {
        exercises += day.Answers;
        rightAtOnce += day.RightFirstTry;
        EXPECT_EQ(day.Answers > 0, day.PlayedMs > 0) << DayNumber(day.Day);
    }
    EXPECT_EQ(exercises, drawn.Exercises);
    EXPECT_EQ(rightAtOnce, drawn.RightAtOnce);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MissAgreementTest, testing::Values(1U, 2U, 3U, 4U, 5U, 6U));

// A day whose one exercise was left after a "try again" is a day played, with one exercise not
// right at once, and that exercise is missed.
TEST(MissAgreementTest, ExerciseLeftAfterTryAgain) {
    const JournalFixture files;
    files.Record("Маша", At(Today, 10, 0), At(Today, 10, 3),
                 {Exercise(Answer(At(Today, 10, 1), Outcome::Correct), 1, 2, true, 2),
                  Exercise(Answer(At(Today, 10, 2), Outcome::TryAgain), 1, 8, false, 5)});
    const auto journal = Journal::Open(files.PathUtf8(), JournalAccess::Read);
    const std::optional<DiarySummary> summary =
        ReadDiary(*journal, std::string("Маша"), Today, Today);
    ASSERT_TRUE(summary);
    ASSERT_EQ(summary->Days.size(), 1U);
    EXPECT_EQ(summary->Days[0].Answers, 2);
    EXPECT_EQ(summary->Days[0].RightFirstTry, 1);
    EXPECT_EQ(summary->Days[0].PlayedMs, 3 * 60'000);
    ASSERT_EQ(summary->Missed.size(), 1U);
    EXPECT_EQ(summary->Missed[0].Asked.FirstOperand, 8);
    EXPECT_EQ(summary->Missed[0].Wrong, 1);
    EXPECT_EQ(summary->Missed[0].DueAgain, DayOfNumber(DayNumber(Today) + 1));
}

} // namespace
