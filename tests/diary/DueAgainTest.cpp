// SPDX-License-Identifier: GPL-3.0-or-later
// When each missed exercise comes back in the trainer, as the diary reads it from a journal.
#include "Answers.h"
#include "JournalFixture.h"
#include "diary/figures/DiaryData.h"
#include "journal/Journal.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Outcome = JournalOutcome;
constexpr LocalDay Dec10{2026, 12, 10};
constexpr LocalDay Dec20{2026, 12, 20};
constexpr LocalDay Dec21{2026, 12, 21};
constexpr LocalDay Dec23{2026, 12, 23};
constexpr LocalDay Today{2026, 12, 24};
constexpr LocalDay Dec25{2026, 12, 25};

using Key = std::tuple<int, bool, int>; // first, addition, second
using DueAgain = std::map<Key, std::optional<LocalDay>>;

AnswerRecord On(LocalDay day, int minute, Outcome outcome, int first, bool addition, int second,
                int wrongBefore = 0) {
    return Exercise(Answer(At(day, 10, minute), outcome, wrongBefore), 1, first, addition, second);
}

class DueAgainTest : public testing::Test {
protected:
    void SetUp() override {
        const auto run = [this](LocalDay day, std::vector<AnswerRecord> answers) {
            files_.Record("Маша", At(day, 10, 0), At(day, 10, 30), std::move(answers));
        };
        // 9 + 9, missed long ago and learnt since; missed again on the 20th, right at once on
        // the 21st and the 23rd: learnt again.
        run(Dec10, {On(Dec10, 1, Outcome::TryAgain, 9, true, 9),
                    On(Dec10, 2, Outcome::Correct, 9, true, 9, 1)});
        run(Dec20, {On(Dec20, 1, Outcome::TryAgain, 9, true, 9),
                    On(Dec20, 2, Outcome::Reveal, 9, true, 9, 1),
                    // 7 + 3, missed on the 20th and not asked since: due from the 21st.
                    On(Dec20, 3, Outcome::TryAgain, 7, true, 3),
                    On(Dec20, 4, Outcome::Correct, 7, true, 3, 1)});
        run(Dec21, {On(Dec21, 1, Outcome::Correct, 9, true, 9)});
        run(Dec23, {On(Dec23, 1, Outcome::Correct, 9, true, 9)});
        // 13 - 9, missed today: back tomorrow.
        run(Today, {On(Today, 1, Outcome::TryAgain, 13, false, 9),
                    On(Today, 2, Outcome::Reveal, 13, false, 9, 1)});
        // Another player's miss is not Maša's.
        files_.Record("Петя", At(Dec23, 9, 0), At(Dec23, 9, 5),
                      {On(Dec23, 1, Outcome::TryAgain, 9, true, 9)});
    }

    std::optional<DueAgain> Read(const std::optional<std::string>& player,
                                 std::optional<LocalDay> first) const {
        const auto journal = Journal::Open(files_.PathUtf8(), JournalAccess::Read);
        const std::optional<DiarySummary> summary = ReadDiary(*journal, player, first, Today);
        if (!summary) {
            return std::nullopt;
        }
        DueAgain due;
        for (const MissedExercise& missed : summary->Missed) {
            due[{missed.Asked.FirstOperand, missed.Asked.Addition, missed.Asked.SecondMagnitude}] =
                missed.DueAgain;
        }
        return due;
    }

    JournalFixture files_;
};

TEST_F(DueAgainTest, LearntOverdueOrTomorrow) {
    const DueAgain expected{{{9, true, 9}, std::nullopt},
                            {{7, true, 3}, Today}, // overdue since the 21st
                            {{13, false, 9}, Dec25}};
    // A range that holds each exercise's last miss sees all the rule needs, as all the time does.
    for (const std::optional<LocalDay> first :
         {std::optional<LocalDay>(Dec20), std::optional<LocalDay>()}) {
        EXPECT_EQ(Read("Маша", first), expected);
    }
}

TEST_F(DueAgainTest, NoneForEveryPlayerAtOnce) {
    const std::optional<DueAgain> due = Read(std::nullopt, std::nullopt);
    ASSERT_TRUE(due);
    for (const auto& [exercise, day] : *due) {
        EXPECT_EQ(day, std::nullopt);
    }
}

} // namespace
