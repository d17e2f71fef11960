// SPDX-License-Identifier: GPL-3.0-or-later
#include "Answers.h"
#include "diary/figures/DiaryData.h"

#include <gtest/gtest.h>

namespace {

// Checks the calendar arithmetic that puts an answer on a day: a UTC time and its offset become a
// local day, and days become numbers counted from 1970 and back. The last test joins the two steps
// of picking a span of days, a UTC window wide enough for every offset and then a cut by each
// answer's own local day.
struct LocalDayCase {
    const char* Name;
    // UTC milliseconds, then the offset in seconds: {1798156800000, -5 * 3600} is midnight UTC on
    // the 25th but 19:00 on the 24th locally.
    Moment Time;
    LocalDay Expected;
};

class LocalDayOfTest : public testing::TestWithParam<LocalDayCase> {};

TEST_P(LocalDayOfTest, FallsOnTheRecordedWallClocksDay) {
    const LocalDay day = LocalDayOf(GetParam().Time);
    EXPECT_EQ(day, GetParam().Expected)
        << day.Year << "-" << day.Month << "-" << day.Day << " for " << GetParam().Name;
}

// 2026-12-24T15:03:11Z is 1798124591000 ms.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocalDayOfTest,
    testing::Values(
        LocalDayCase{"utc", {1798124591000, 0}, {2026, 12, 24}},
        LocalDayCase{"moscow_evening", {1798124591000, 3 * 3600}, {2026, 12, 24}},
        LocalDayCase{"kiritimati_next_day", {1798124591000, 14 * 3600}, {2026, 12, 25}},
        LocalDayCase{"baker_island_same_day", {1798124591000, -12 * 3600}, {2026, 12, 24}},
        LocalDayCase{"new_york_before_midnight_utc", {1798156800000, -5 * 3600}, {2026, 12, 24}},
        LocalDayCase{"last_millisecond_of_the_day", {1798156799999, 0}, {2026, 12, 24}},
        LocalDayCase{"first_millisecond_of_the_next", {1798156800000, 0}, {2026, 12, 25}},
        LocalDayCase{"before_1970", {-1, 0}, {1969, 12, 31}},
        LocalDayCase{"leap_day", {11016LL * 86400000 + 1, 0}, {2000, 2, 29}},
        LocalDayCase{"nepal_quarter_hour", {1798136100000, 5 * 3600 + 45 * 60}, {2026, 12, 25}}),
    [](const testing::TestParamInfo<LocalDayCase>& info) { return info.param.Name; });

TEST(DayNumberTest, CountsFrom1970AndBack) {
    EXPECT_EQ(DayNumber({1970, 1, 1}), 0);
    EXPECT_EQ(DayNumber({2026, 12, 24}), 20811);
    EXPECT_EQ(DayNumber({1969, 12, 31}), -1);
    EXPECT_EQ(DayNumber({1900, 3, 1}), -25508);
    // Days on both sides of 1970; -25508 is the day after 28 February 1900, which had no 29th, and
    // 11016 is 29 February 2000.
    for (const std::int64_t number : {-25508LL, -1LL, 0LL, 11016LL, 20811LL, 2932896LL}) {
        EXPECT_EQ(DayNumber(DayOfNumber(number)), number);
    }
    EXPECT_EQ(DayOfNumber(DayNumber({2028, 2, 28}) + 1), (LocalDay{2028, 2, 29}));
    EXPECT_EQ(DayOfNumber(DayNumber({2026, 12, 31}) + 1), (LocalDay{2027, 1, 1}));
}

TEST(FilterForDaysTest, HoldsTheDaysUnderEveryOffset) {
    const AnswerFilter filter = FilterForDays(std::string("Маша"), {2026, 12, 24}, {2026, 12, 25});
    // The 24th begins earliest in UTC where the offset is furthest east, so the window has to open
    // by then. At takes the offset in minutes, hence the division.
    EXPECT_EQ(filter.Player, "Маша");
    // The widest offsets the journal keeps, as its row check takes them.
    EXPECT_LE(filter.FromUtcMs, At({2026, 12, 24}, 0, 0, 0, WidestOffsetSeconds / 60).UtcMs);
    // The 25th ends last at the furthest west offset.
    EXPECT_GT(filter.ToUtcMs, At({2026, 12, 25}, 23, 59, 59, -WidestOffsetSeconds / 60).UtcMs);

    std::vector<AnswerRecord> answers{Answer(At({2026, 12, 23}, 23, 59), JournalOutcome::Correct),
                                      Answer(At({2026, 12, 24}, 0, 0), JournalOutcome::Correct),
                                      Answer(At({2026, 12, 25}, 23, 59), JournalOutcome::Correct),
                                      Answer(At({2026, 12, 26}, 0, 0), JournalOutcome::Correct)};
    // Both bounds are included, and the answers are cut in place with their order kept: the minute
    // before the 24th and the first one of the 26th go.
    KeepDays(answers, {2026, 12, 24}, {2026, 12, 25});
    ASSERT_EQ(answers.size(), 2U);
    EXPECT_EQ(LocalDayOf(answers[0].Time), (LocalDay{2026, 12, 24}));
    EXPECT_EQ(LocalDayOf(answers[1].Time), (LocalDay{2026, 12, 25}));
}

} // namespace
