// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/RepeatRule.h"

#include "TestHistory.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Checks the rule that decides when a missed exercise is asked again. A test feeds answers to a
// RepeatRule, with AddPast for earlier runs and AddInRun, with a question number, for the current
// one, then asks DueFromDay for the first day of one exercise or Due for the exercise to ask now.
// Days are local days, taken from each answer's own time and offset. Due takes the language, the
// limit, the day and the question number in that order, and the state builds up with each answer
// added.
constexpr Exercise ThirteenMinusNine{13, 9, false};
constexpr Exercise SevenPlusFive{7, 5, true};
constexpr Exercise NinePlusNine{9, 9, true};
constexpr std::int64_t NoQuestion = 1000; // far from any miss of this run

constexpr std::int64_t HourMs = std::int64_t{60} * 60 * 1000;
// Must stay 64 bits wide: 20811 * DayMs is about 1.8e12, far beyond a 32-bit integer.
constexpr std::int64_t DayMs = 24 * HourMs;

TEST(LocalDayNumber, TheRecordedOffsetDecidesTheDay) {
    const struct {
        std::int64_t utcMs;
        std::int32_t offsetSeconds;
        // The offset is added before dividing by the length of a day, and the division rounds
        // down. In the last row 10 hours plus 14 make 24, which gives 20812. Rounding toward zero
        // would put -1 ms on day 0.
        std::int64_t day;
    } cases[] = {
        {0, 0, 0},
        {DayMs - 1, 0, 0},
        {DayMs, 0, 1},
        {22 * HourMs, 3 * 3600, 1},  // 01:00 the next day at +03:00
        {2 * HourMs, -5 * 3600, -1}, // 21:00 the day before at -05:00
        {-1, 0, -1},                 // before 1970 rounds to the earlier day
        {-DayMs, 0, -1},
        {20811 * DayMs + 10 * HourMs, 14 * 3600, 20812},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocalDayNumber({c.utcMs, c.offsetSeconds}), c.day)
            << c.utcMs << " " << c.offsetSeconds;
    }
}

// Answers to one exercise on days counted from its first miss on day 0 ('W' wrong, 'R' right
// at the first try), and the day from which it is due after them.
TEST(RepeatRule, DaysRule) {
    const struct {
        const char* what;
        std::vector<std::pair<char, int>> answers;
        // The return days after a miss are 1, 3, 7 and then multiples of 7, and the next one after
        // the last right answer applies. Right on day 16 gives 21. After a new miss on day 2,
        // right on day 3 is one day later, so the exercise is due on 2 + 3 = 5. An exercise that
        // is retired or was never missed has no such day.
        std::optional<std::int64_t> dueFrom;
    } cases[] = {
        {"a miss comes back the next day", {{'W', 0}}, 1},
        {"right the same day does not count", {{'W', 0}, {'R', 0}}, 1},
        {"then on the 3rd day", {{'W', 0}, {'R', 1}}, 3},
        {"right twice on one day counts once", {{'W', 0}, {'R', 1}, {'R', 1}}, 3},
        {"right on two days retires it", {{'W', 0}, {'R', 1}, {'R', 3}}, std::nullopt},
        {"any two days do", {{'W', 0}, {'R', 2}, {'R', 4}}, std::nullopt},
        {"asked on the 2nd day, back on the 3rd", {{'W', 0}, {'R', 2}}, 3},
        {"then on the 7th", {{'W', 0}, {'R', 5}}, 7},
        {"then every 7 days", {{'W', 0}, {'R', 7}}, 14},
        {"...counted from the miss", {{'W', 0}, {'R', 16}}, 21},
        {"a new miss starts over", {{'W', 0}, {'R', 1}, {'W', 2}}, 3},
        {"...and its rights count afresh", {{'W', 0}, {'R', 1}, {'W', 2}, {'R', 3}}, 5},
        {"a miss after retiring starts over", {{'W', 0}, {'R', 1}, {'R', 3}, {'W', 10}}, 11},
        {"right at once without a miss is nothing", {{'R', 0}, {'R', 1}}, std::nullopt},
    };
    for (const auto& c : cases) {
        // A new rule for each row, as answers added earlier would carry over.
        RepeatRule rule;
        for (const auto& [verdict, day] : c.answers) {
            rule.AddPast(verdict == 'W' ? Missed(day, ThirteenMinusNine)
                                        : RightAtOnce(day, ThirteenMinusNine));
        }
        EXPECT_EQ(rule.DueFromDay(2, ThirteenMinusNine), c.dueFrom) << c.what;
    }
}

TEST(RepeatRule, DueOnTheFirstThirdAndSeventhDayAndWhileOverdue) {
    RepeatRule rule;
    rule.AddPast(Missed(100, ThirteenMinusNine));
    std::vector<std::int64_t> dueDays;
    for (std::int64_t day = 100; day <= 130; ++day) {
        // An empty result compares unequal to the exercise, so days with nothing due are skipped.
        if (rule.Due(2, 40, day, NoQuestion) == ThirteenMinusNine) {
            dueDays.push_back(day);
            // Due does not change the rule by itself: unanswered on 101 and 102, the exercise is
            // still due on 103. Right on 103 and 107 makes two days, so nothing follows up to 130.
            if (day > 102) { // not played on the first two days after the miss
                rule.AddPast(RightAtOnce(day, ThirteenMinusNine));
            }
        }
    }
    // Overdue from the 1st day until right on the 3rd; then back on the 7th, and retired.
    EXPECT_EQ(dueDays, (std::vector<std::int64_t>{101, 102, 103, 107}));
}

TEST(RepeatRule, TheLocalDayIsTheRecordedOnes) {
    RepeatRule rule;
    // Missed at 23:00 local time (+03:00); right at 01:00 local time the next day.
    rule.AddPast({{10 * DayMs + 20 * HourMs, 3 * 3600}, 2, ThirteenMinusNine, PastVerdict::Wrong});
    rule.AddPast(
        {{10 * DayMs + 22 * HourMs, 3 * 3600}, 2, ThirteenMinusNine, PastVerdict::RightAtFirstTry});
    // 20 hours plus 3 is still day 10, 22 plus 3 is already day 11. The right answer thus falls on
    // the 1st day after the miss, and the exercise returns on 10 + 3 = 13.
    EXPECT_EQ(rule.DueFromDay(2, ThirteenMinusNine), 13);
    // The same moments at UTC fall on one day: the right answer does not count.
    RepeatRule utc;
    utc.AddPast({{10 * DayMs + 20 * HourMs, 0}, 2, ThirteenMinusNine, PastVerdict::Wrong});
    utc.AddPast(
        {{10 * DayMs + 22 * HourMs, 0}, 2, ThirteenMinusNine, PastVerdict::RightAtFirstTry});
    EXPECT_EQ(utc.DueFromDay(2, ThirteenMinusNine), 11);
}

TEST(RepeatRule, LongestWaitingFirst) {
    RepeatRule rule;
    rule.AddPast(Missed(95, SevenPlusFive));     // due since day 96
    rule.AddPast(Missed(90, ThirteenMinusNine)); // due since day 91, asked on 91, due since 93
    rule.AddPast(RightAtOnce(91, ThirteenMinusNine));
    rule.AddPast(Missed(92, NinePlusNine)); // due since day 93, missed later than 13 - 9
    EXPECT_EQ(rule.Due(2, 40, 100, NoQuestion), ThirteenMinusNine);
    // The second day with a right answer, after 91, so this one is retired. The other two are only
    // put off: 9 + 9 to 92 + 14 = 106 and 7 + 5 to 95 + 7 = 102, which leaves nothing for day 100.
    rule.AddPast(RightAtOnce(100, ThirteenMinusNine));
    EXPECT_EQ(rule.Due(2, 40, 100, NoQuestion), NinePlusNine);
    rule.AddPast(RightAtOnce(100, NinePlusNine));
    EXPECT_EQ(rule.Due(2, 40, 100, NoQuestion), SevenPlusFive);
    rule.AddPast(RightAtOnce(100, SevenPlusFive));
    EXPECT_EQ(rule.Due(2, 40, 100, NoQuestion), std::nullopt);
}

TEST(RepeatRule, InTheSameRunAfterTwoOthers) {
    RepeatRule rule;
    // Missed as question 5, so 6 and 7 are the two others and 8 is the first question that may
    // bring it back.
    rule.AddInRun(Missed(100, ThirteenMinusNine), 5);
    EXPECT_EQ(rule.Due(2, 40, 100, 6), std::nullopt);
    EXPECT_EQ(rule.Due(2, 40, 100, 7), std::nullopt);
    EXPECT_EQ(rule.Due(2, 40, 100, 8), ThirteenMinusNine);
    EXPECT_EQ(rule.Due(2, 40, 100, 20), ThirteenMinusNine); // until it is asked
    rule.AddInRun(RightAtOnce(100, ThirteenMinusNine), 20);
    EXPECT_EQ(rule.Due(2, 40, 100, 21), std::nullopt);
    // The right answer ended the wait within the run, but given on the day of the miss it does not
    // count toward retiring, so the exercise returns the next day.
    EXPECT_EQ(rule.DueFromDay(2, ThirteenMinusNine), 101);
}

TEST(RepeatRule, ADayDueExerciseWaitedLongerThanAMissOfThisRun) {
    RepeatRule rule;
    rule.AddPast(Missed(99, SevenPlusFive));
    PastAnswer later = Missed(100, NinePlusNine);
    // One hour after the other miss of this run, so that the time of the miss decides between the
    // two.
    later.Time.UtcMs += HourMs;
    rule.AddInRun(Missed(100, ThirteenMinusNine), 1);
    rule.AddInRun(later, 2);
    // At question 10 both misses of the run have had their two others, so all three exercises are
    // ready and only the length of the wait orders them. 7 + 5 has been due since day 100 began.
    EXPECT_EQ(rule.Due(2, 40, 100, 10), SevenPlusFive);
    rule.AddInRun(RightAtOnce(100, SevenPlusFive), 10);
    EXPECT_EQ(rule.Due(2, 40, 100, 11), ThirteenMinusNine);
    rule.AddInRun(RightAtOnce(100, ThirteenMinusNine), 11);
    EXPECT_EQ(rule.Due(2, 40, 100, 12), NinePlusNine);
}

TEST(RepeatRule, OnlyWithinTheLimitAndTheLanguage) {
    RepeatRule rule;
    rule.AddPast(Missed(99, NinePlusNine, 3));
    // 9 + 9 = 18, so the limit 18 still admits it and 17 does not.
    EXPECT_EQ(rule.Due(3, 18, 100, NoQuestion), NinePlusNine);
    EXPECT_EQ(rule.Due(3, 17, 100, NoQuestion), std::nullopt);
    EXPECT_EQ(rule.Due(2, 40, 100, NoQuestion), std::nullopt);
    EXPECT_EQ(rule.Due(1, 40, 100, NoQuestion), std::nullopt);
    // The day is kept per language too: a miss in language 3 leaves the same exercise unknown in
    // 2.
    EXPECT_EQ(rule.DueFromDay(2, NinePlusNine), std::nullopt);
}

TEST(RepeatRule, ExercisesTheDrawCannotAskAreIgnored) {
    RepeatRule rule;
    // Operands must lie in 0 to 19 and the result must not be negative, as 3 - 9 = -6 would be.
    // Kept in the rule, such an exercise would be repeated though the draw can never produce it.
    for (const Exercise exercise : {Exercise{20, 1, true}, Exercise{1, 20, true},
                                    Exercise{-1, 0, true}, Exercise{3, 9, false}}) {
        rule.AddPast(Missed(99, exercise));
        EXPECT_EQ(rule.DueFromDay(2, exercise), std::nullopt)
            << exercise.FirstOperand << " " << exercise.SecondMagnitude;
    }
    EXPECT_EQ(rule.Due(2, 40, 100, NoQuestion), std::nullopt);
}

} // namespace
