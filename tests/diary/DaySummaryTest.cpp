// SPDX-License-Identifier: GPL-3.0-or-later
#include "Answers.h"
#include "diary/figures/DiaryData.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Runs SummariseDays over a table of cases and compares the rows it gives, one for each day from
// First to Last, with the expected ones. The exercises, the right first tries and the median come
// from the answers, while the time played comes from the runs, so most cases fill only one of the
// two lists. A new rule is covered by adding a DaysCase to the list at the end; the test body
// stays as it is.
constexpr std::int64_t Minute = std::int64_t{60} * 1000;
constexpr LocalDay Dec24{2026, 12, 24};
constexpr LocalDay Dec25{2026, 12, 25};

using Outcome = JournalOutcome;

struct DaysCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* Name;
    std::vector<AnswerRecord> Answers;
    std::vector<RunRecord> Runs;
    LocalDay First;
    // Included in the range: First and Last on the same day give one row.
    LocalDay Last;
    // Each is written as day, exercises, right at once, median in milliseconds, played
    // milliseconds.
    std::vector<DayRow> Rows;
};

// The median is empty and not 0: with no first Enter there is no middle to take, and 0 would read
// as an instant answer.
DayRow Quiet(LocalDay day) {
    return {day, 0, 0, std::nullopt, 0};
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DaysCase. A failure then shows the case's name and not its bytes.
void PrintTo(const DaysCase& c, std::ostream* out) {
    *out << c.Name;
}

class SummariseDaysTest : public testing::TestWithParam<DaysCase> {};

TEST_P(SummariseDaysTest, GivesEveryDayItsNumbers) {
    const DaysCase& c = GetParam();
    const std::vector<DayRow> rows = SummariseDays(c.Answers, c.Runs, c.First, c.Last);
    // Fatal, because the loop uses the same index for both lists. It is also the whole check for a
    // range whose last day is before its first, which gives no rows.
    ASSERT_EQ(rows.size(), c.Rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Names the row in each failure message, as one case can have several days.
        SCOPED_TRACE(testing::Message() << "row " << i);
        // The day is that of the answer's own offset. 22:30 UTC on the 24th at +03:00 is 01:30 on
        // the 25th, and 02:00 UTC on the 25th at -05:00 is 21:00 on the 24th. One instant recorded
        // at two offsets can therefore fall on two days.
        EXPECT_EQ(rows[i].Day, c.Rows[i].Day);
        // Counts exercises and not Enters: a "try again" and the right answer after it are one. A
        // "try again" that nothing follows still counts as one.
        EXPECT_EQ(rows[i].Answers, c.Rows[i].Answers);
        // A "not understood" before the right answer does not spoil the first try, while a "try
        // again" does.
        EXPECT_EQ(rows[i].RightFirstTry, c.Rows[i].RightFirstTry);
        // The time to the first judged Enter includes the "not understood"s before it: 900 + 600 +
        // 1000 = 2500, and the 5000 after it is left out. They count only within the same run and
        // exercise: 50000 + 3000 = 53000 in run 2, but 1000 alone in the other, so the median is
        // (1000 + 53000) / 2 = 27000. A lone Reveal with a wrong try before it has no such time
        // and leaves the median empty.
        EXPECT_EQ(rows[i].MedianFirstEnterMs, c.Rows[i].MedianFirstEnterMs);
        // A run is split at local midnight: 23:30 to 00:20 gives 30 and 20 minutes. Its length
        // comes from UTC: 23:00 at +03:00 to 23:30 at +02:00 is 20:00 to 21:30 UTC, 90 minutes,
        // laid out from 23:00 as 60 and 30. An end before the start gives 0.
        EXPECT_EQ(rows[i].PlayedMs, c.Rows[i].PlayedMs);
    }
}

// Takes a copy and returns it changed, so a case can wrap an answer in place.
AnswerRecord InRun(AnswerRecord answer, std::int64_t run) {
    answer.Run = run;
    return answer;
}

// Every kind of exercise on one day: right at once; right after "try again"; revealed; right
// after a "not understood". The first judged Enters came 2, 3, 4 and 1.9 seconds after the
// question.
std::vector<AnswerRecord> EveryKindOnDec24() {
    // Four exercises, two of them right at once: the first and the last. The times in order are
    // 1900, 2000, 3000 and 4000, where 1900 is 900 + 1000, so the median is (2000 + 3000) / 2 =
    // 2500.
    return {Answer(At(Dec24, 10, 0), Outcome::Correct, 0, 2000),
            Answer(At(Dec24, 10, 1), Outcome::TryAgain, 0, 3000),
            Answer(At(Dec24, 10, 2), Outcome::Correct, 1, 1500),
            Answer(At(Dec24, 10, 3), Outcome::TryAgain, 0, 4000),
            Answer(At(Dec24, 10, 4), Outcome::Reveal, 1, 6000),
            Answer(At(Dec24, 10, 5), Outcome::NotUnderstood, 0, 900),
            Answer(At(Dec24, 10, 6), Outcome::Correct, 0, 1000)};
}

// Mind the units: the last argument of At is an offset in minutes, while the stamps written in
// braces take seconds, so 180 and 3 * 3600 both mean +03:00. Parts of a run outside the range are
// dropped: from noon on the 22nd to 06:00 on the 24th, asked from the 23rd, leaves a day of 24
// hours and one of 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, SummariseDaysTest,
    testing::Values(
        DaysCase{"every_kind_of_exercise",
                 EveryKindOnDec24(),
                 {},
                 Dec24,
                 Dec24,
                 {{Dec24, 4, 2, 2500, 0}}},
        // The trainer times each Enter from the one before: "not understood"s add up.
        DaysCase{"not_understood_time_counts_to_the_first_judged_enter",
                 {Answer(At(Dec24, 9, 0), Outcome::NotUnderstood, 0, 900),
                  Answer(At(Dec24, 9, 1), Outcome::NotUnderstood, 0, 600),
                  Answer(At(Dec24, 9, 2), Outcome::TryAgain, 0, 1000),
                  Answer(At(Dec24, 9, 3), Outcome::NotUnderstood, 1, 5000),
                  Answer(At(Dec24, 9, 4), Outcome::Correct, 1, 700)},
                 {},
                 Dec24,
                 Dec24,
                 {{Dec24, 1, 0, 2500, 0}}},
        DaysCase{
            "not_understood_of_another_run_or_exercise_is_not_counted",
            {InRun(Answer(At(Dec24, 9, 0), Outcome::NotUnderstood, 0, 50000), 2),
             Exercise(Answer(At(Dec24, 9, 1), Outcome::NotUnderstood, 0, 40000), 1, 5, true, 5),
             Answer(At(Dec24, 9, 2), Outcome::Correct, 0, 1000),
             InRun(Answer(At(Dec24, 9, 3), Outcome::Correct, 0, 3000), 2)},
            {},
            Dec24,
            Dec24,
            {{Dec24, 2, 2, 27000, 0}}},
        DaysCase{"odd_count_median_is_the_middle",
                 {Answer(At(Dec24, 9, 0), Outcome::Correct, 0, 5000),
                  Answer(At(Dec24, 9, 1), Outcome::Correct, 0, 1000),
                  Answer(At(Dec24, 9, 2), Outcome::Correct, 0, 7000)},
                 {},
                 Dec24,
                 Dec24,
                 {{Dec24, 3, 3, 5000, 0}}},
        DaysCase{"unfinished_try_again_counts_as_an_exercise_not_right_at_once",
                 {Answer(At(Dec24, 9, 0), Outcome::TryAgain, 0, 3000)},
                 {},
                 Dec24,
                 Dec24,
                 {{Dec24, 1, 0, 3000, 0}}},
        DaysCase{"empty_days_are_rows_of_zero",
                 {Answer(At({2026, 12, 20}, 12, 0), Outcome::Correct, 0, 2000),
                  Answer(At({2026, 12, 23}, 12, 0), Outcome::Reveal, 1, 2000)},
                 {},
                 {2026, 12, 20},
                 Dec24,
                 {{{2026, 12, 20}, 1, 1, 2000, 0},
                  Quiet({2026, 12, 21}),
                  Quiet({2026, 12, 22}),
                  {{2026, 12, 23}, 1, 0, std::nullopt, 0},
                  Quiet(Dec24)}},
        // 22:30 UTC is already the next day in Moscow, still the same day in London.
        DaysCase{"east_of_utc_after_midnight",
                 {Answer({At(Dec24, 22, 30, 0, 0).UtcMs, 3 * 3600}, Outcome::Correct)},
                 {},
                 Dec24,
                 Dec25,
                 {Quiet(Dec24), {Dec25, 1, 1, 1000, 0}}},
        DaysCase{"west_of_utc_before_midnight",
                 {Answer({At(Dec25, 2, 0, 0, 0).UtcMs, -5 * 3600}, Outcome::Correct)},
                 {},
                 Dec24,
                 Dec25,
                 {{Dec24, 1, 1, 1000, 0}, Quiet(Dec25)}},
        DaysCase{"same_instant_two_offsets_two_days",
                 {Answer({At(Dec24, 23, 0, 0, 0).UtcMs, 0}, Outcome::Correct),
                  Answer({At(Dec24, 23, 0, 0, 0).UtcMs, 2 * 3600}, Outcome::Reveal, 1)},
                 {},
                 Dec24,
                 Dec25,
                 {{Dec24, 1, 1, 1000, 0}, {Dec25, 1, 0, std::nullopt, 0}}},
        DaysCase{"answers_outside_the_range_left_out",
                 {Answer(At({2026, 12, 23}, 23, 59, 59), Outcome::Correct),
                  Answer(At(Dec24, 0, 0), Outcome::Correct, 0, 4000),
                  Answer(At(Dec25, 0, 0), Outcome::Correct)},
                 {},
                 Dec24,
                 Dec24,
                 {{Dec24, 1, 1, 4000, 0}}},
        DaysCase{"run_within_a_day",
                 {},
                 {Run(At(Dec24, 17, 0), At(Dec24, 17, 25))},
                 Dec24,
                 Dec24,
                 {{Dec24, 0, 0, std::nullopt, 25 * Minute}}},
        DaysCase{
            "run_across_local_midnight",
            {},
            {Run(At(Dec24, 23, 30), At(Dec25, 0, 20))},
            Dec24,
            Dec25,
            {{Dec24, 0, 0, std::nullopt, 30 * Minute}, {Dec25, 0, 0, std::nullopt, 20 * Minute}}},
        DaysCase{"run_across_midnight_only_its_part_in_range",
                 {},
                 {Run(At({2026, 12, 23}, 23, 0), At(Dec24, 1, 0))},
                 Dec24,
                 Dec24,
                 {{Dec24, 0, 0, std::nullopt, 60 * Minute}}},
        DaysCase{"run_across_the_year_west_of_utc",
                 {},
                 {Run(At({2026, 12, 31}, 23, 50, 0, -4 * 60), At({2027, 1, 1}, 0, 10, 0, -4 * 60))},
                 {2026, 12, 31},
                 {2027, 1, 1},
                 {{{2026, 12, 31}, 0, 0, std::nullopt, 10 * Minute},
                  {{2027, 1, 1}, 0, 0, std::nullopt, 10 * Minute}}},
        // The clock goes back an hour at 03:00 during the run: it played 90 minutes, and they
        // are laid on the clock of its start.
        DaysCase{
            "run_over_a_change_of_offset_keeps_its_length",
            {},
            {Run(At(Dec24, 23, 0, 0, 180), At(Dec24, 23, 30, 0, 120))},
            Dec24,
            Dec25,
            {{Dec24, 0, 0, std::nullopt, 60 * Minute}, {Dec25, 0, 0, std::nullopt, 30 * Minute}}},
        DaysCase{"run_spanning_days_gives_each_whole_day",
                 {},
                 {Run(At({2026, 12, 22}, 12, 0), At(Dec24, 6, 0))},
                 {2026, 12, 23},
                 Dec24,
                 {{{2026, 12, 23}, 0, 0, std::nullopt, Minute * 60 * 24},
                  {Dec24, 0, 0, std::nullopt, Minute * 60 * 6}}},
        DaysCase{"run_ending_before_its_start_plays_nothing",
                 {},
                 {Run(At(Dec24, 12, 0), At(Dec24, 11, 0))},
                 Dec24,
                 Dec24,
                 {Quiet(Dec24)}},
        DaysCase{"two_runs_on_one_day_add_up",
                 {},
                 {Run(At(Dec24, 8, 0), At(Dec24, 8, 10)), Run(At(Dec24, 19, 0), At(Dec24, 19, 5))},
                 Dec24,
                 Dec24,
                 {{Dec24, 0, 0, std::nullopt, 15 * Minute}}},
        DaysCase{"last_before_first_gives_no_rows", EveryKindOnDec24(), {}, Dec25, Dec24, {}}),
    [](const testing::TestParamInfo<DaysCase>& info) { return info.param.Name; });

} // namespace
