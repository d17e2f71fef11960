// SPDX-License-Identifier: GPL-3.0-or-later
// The counts beside the map: known at the trainer's limit and in the last week, by week, and
// over a class.
#include "diary/facts/ClassFacts.h"
#include "diary/facts/FactSources.h"
#include "diary/facts/IsoWeek.h"
#include "tests/diary/Answers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Checks the counts drawn from answers against histories small enough to work out by hand. The
// helpers build answers at days counted back from one fixed Wednesday, put them in order of time
// and hand them to the counting functions. The same ordered answers then also go through the plain
// fact map or the combined overview, so that two ways of reaching a number must agree. The class
// tests turn such records into the class's compact answers, compare a child's map with one made
// from that child alone, and check the totals per fact and the ranking of the hardest facts.
constexpr LocalDay Today{2027, 1, 20}; // a Wednesday

LocalDay DaysAgo(int days) {
    return DayOfNumber(DayNumber(Today) - days);
}

// The first operand doubles as the minute after ten, so facts with different first operands asked
// on one day fall at different times: 5 - 1 at 10:05, 9 + 9 at 10:09.
AnswerRecord Ask(int daysAgo, int first, bool addition, int second, bool right) {
    AnswerRecord answer =
        Exercise(Answer(At(DaysAgo(daysAgo), 10, first),
                        right ? JournalOutcome::Correct : JournalOutcome::TryAgain),
                 1, first, addition, second);
    // The day number serves as the run, so answers of one day share a run and different days do
    // not.
    answer.Run = DayNumber(DaysAgo(daysAgo));
    return answer;
}

// Right at once and quick on both days, in order of time.
void Learnt(std::vector<AnswerRecord>& answers, int firstDaysAgo, int secondDaysAgo, int first,
            bool addition, int second) {
    // One quick day alone leaves a fact at learning, hence two answers on two days. The older
    // answer comes first only if firstDaysAgo is the larger number.
    answers.push_back(Ask(firstDaysAgo, first, addition, second, true));
    answers.push_back(Ask(secondDaysAgo, first, addition, second, true));
}

std::vector<AnswerRecord> InOrder(std::vector<AnswerRecord> answers) {
    // Learnt appends both days of a fact together, so the days of different facts interleave only
    // after this sort. It is stable, so answers with equal times keep the order they were added
    // in.
    std::stable_sort(answers.begin(), answers.end(),
                     [](const auto& a, const auto& b) { return a.Time.UtcMs < b.Time.UtcMs; });
    return answers;
}

TEST(FactCounts, KnownAtTheLimitAndTheWeeksChange) {
    std::vector<AnswerRecord> answers;
    Learnt(answers, 20, 15, 2, true, 3); // known long before the week
    Learnt(answers, 10, 3, 4, true, 4);  // known within the week
    Learnt(answers, 12, 9, 9, true, 9);  // known, but above the limit of 10
    Learnt(answers, 12, 8, 5, false, 1); // known a week ago, missed since
    answers.push_back(Ask(2, 5, false, 1, false));
    Learnt(answers, 7, 6, 6, false, 3); // known in the week, on its first day
    const std::vector<AnswerRecord> ordered = InOrder(answers);

    // The week runs from 14 to 20 January, so the change is measured from the end of the 13th. By
    // then 2 + 3 and 5 - 1 were known, while 6 - 3 had just one quick day and became known on the
    // 14th. Three known now less two known then gives 1.
    const std::optional<FluentAtLimit> counts =
        CountFluentAtLimit(AnswersOf(ordered), Today, 10, FactOptions{});
    ASSERT_TRUE(counts);
    EXPECT_EQ(counts->OutOf, FactsAtLimit(10));
    EXPECT_EQ(counts->Fluent, 3);       // 2 + 3, 4 + 4, 6 - 3
    EXPECT_EQ(counts->ChangeInWeek, 1); // from 2 + 3, 5 - 1: +4 + 4, +6 - 3, -5 - 1

    const std::optional<FactMap> map = MapFacts(AnswersOf(ordered), FactOptions{});
    ASSERT_TRUE(map);
    // Without a limit 9 + 9, whose sum is 18, joins the three facts known at 10.
    EXPECT_EQ(map->Count(FactState::Fluent), 4);
    EXPECT_EQ(map->Count(FactState::Fluent, 10), counts->Fluent);
    EXPECT_EQ(map->Count(FactState::NeedsWork), 1);
}

TEST(FactCounts, KnownAtTheEndOfEachWeek) {
    std::vector<AnswerRecord> answers;
    Learnt(answers, 20, 15, 2, true, 3); // Dec 31 and Jan 5: known in the week of Jan 4
    Learnt(answers, 10, 3, 4, true, 4);  // known on Jan 17, a Sunday
    answers.push_back(Ask(1, 2, true, 3, false));
    const std::vector<AnswerRecord> ordered = InOrder(answers);
    // The start is a Thursday, yet the list begins with the Monday of its week, 21 December. A
    // week shows what was known at its end: 31 December is the first quick day of 2 + 3, so that
    // week shows 0, and 5 January is the second, so the next shows 1.
    const std::optional<std::vector<WeekFluent>> weeks =
        FluentByWeek(AnswersOf(ordered), {2026, 12, 24}, Today, FactOptions{});
    ASSERT_TRUE(weeks);
    const std::vector<std::pair<LocalDay, int>> expected{
        {{2026, 12, 21}, 0}, {{2026, 12, 28}, 0}, {{2027, 1, 4}, 1},
        {{2027, 1, 11}, 2},  {{2027, 1, 18}, 1}, // this week: so far
    };
    ASSERT_EQ(weeks->size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(weeks->at(i).Monday, expected[i].first) << i;
        EXPECT_EQ(weeks->at(i).Fluent, expected[i].second) << i;
    }
    EXPECT_EQ(MondayOfWeek(IsoWeekOf(DaysAgo(3))), (LocalDay{2027, 1, 11}));

    // The tab's single pass agrees with each count on its own.
    const std::optional<FactOverview> overview =
        ReadFactOverview(AnswersOf(ordered), Today, 20, {2026, 12, 24}, Today, FactOptions{});
    ASSERT_TRUE(overview);
    ASSERT_EQ(overview->Weeks.size(), weeks->size());
    for (std::size_t i = 0; i < weeks->size(); ++i) {
        EXPECT_EQ(overview->Weeks[i].Monday, weeks->at(i).Monday) << i;
        EXPECT_EQ(overview->Weeks[i].Fluent, weeks->at(i).Fluent) << i;
    }
    const std::optional<FluentAtLimit> counts =
        CountFluentAtLimit(AnswersOf(ordered), Today, 20, FactOptions{});
    ASSERT_TRUE(counts);
    EXPECT_EQ(overview->AtLimit.Fluent, counts->Fluent);
    // The number of facts asked at a limit of 20, however few of them were met.
    EXPECT_EQ(overview->AtLimit.OutOf, 439);
    EXPECT_EQ(overview->AtLimit.ChangeInWeek, counts->ChangeInWeek);
    EXPECT_EQ(overview->AtLimit.ChangeInWeek, 0); // 4 + 4 known on the 17th, 2 + 3 missed since
    const std::optional<FactMap> map = MapFacts(AnswersOf(ordered), FactOptions{});
    // Compares fact by fact, since two maps could agree in their totals and still mark different
    // facts.
    for (int index = 0; index < FactCount; ++index) {
        EXPECT_EQ(overview->Map.Facts[index].State, map->Facts[index].State) << index;
    }
}

// The braces fill ClassAnswer by position, so this list must follow the order of its fields. The
// casts are written out because braces reject an implicit narrowing conversion.
ClassAnswer ClassAsk(const AnswerRecord& answer) {
    return {answer.Time.UtcMs,
            answer.Time.OffsetSeconds,
            static_cast<std::uint32_t>(answer.ThinkMs),
            static_cast<std::uint32_t>(answer.Run),
            0,
            answer.Language,
            static_cast<std::uint8_t>(answer.Asked.FirstOperand),
            static_cast<std::uint8_t>(answer.Asked.SecondMagnitude),
            answer.Asked.Addition,
            answer.Outcome,
            static_cast<std::uint8_t>(answer.WrongBefore)};
}

TEST(ClassFactCounts, EachChildsMapAndTheHardestFacts) {
    // 3 + 4: two of three children need work. 7 - 2: one of three, the others know it.
    // 8 + 8: one child of one learning. 1 + 1: everyone who met it knows it.
    std::vector<std::vector<AnswerRecord>> children(3);
    for (auto& child : children) {
        // Makes 7 - 2 and 1 + 1 known to all three children before yesterday's answers change the
        // picture.
        Learnt(child, 5, 4, 7, false, 2);
        Learnt(child, 5, 4, 1, true, 1);
    }
    children[0].push_back(Ask(1, 3, true, 4, false));
    children[1].push_back(Ask(1, 3, true, 4, false));
    children[2].push_back(Ask(1, 3, true, 4, true));
    children[0].push_back(Ask(1, 7, false, 2, false));
    children[1].push_back(Ask(1, 8, true, 8, true));
    ClassData data;
    for (std::size_t i = 0; i < children.size(); ++i) {
        data.Players.push_back("child " + std::to_string(i));
        std::vector<ClassAnswer> answers;
        for (const AnswerRecord& answer : InOrder(children[i])) {
            answers.push_back(ClassAsk(answer));
        }
        data.PlayerAnswers.push_back(std::move(answers));
    }
    const ClassFacts facts = MapClassFacts(data, FactOptions{});
    ASSERT_EQ(facts.Players.size(), 3U);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const std::vector<AnswerRecord> ordered = InOrder(children[i]);
        const std::optional<FactMap> alone = MapFacts(AnswersOf(ordered), FactOptions{});
        ASSERT_TRUE(alone);
        for (int index = 0; index < FactCount; ++index) {
            EXPECT_EQ(facts.Players[i].Facts[index].State, alone->Facts[index].State) << index;
            EXPECT_EQ(facts.Players[i].Facts[index].Asks, alone->Facts[index].Asks) << index;
        }
    }
    // Packs a cell's three counts into a tuple, so one comparison covers them in the order met,
    // fluent, needs work.
    const auto cell = [&facts](int first, bool addition, int second) {
        const ClassFactCell& c = facts.Of({first, second, addition});
        return std::tuple{c.Met, c.Fluent, c.NeedsWork};
    };
    EXPECT_EQ(cell(3, true, 4), std::tuple(3, 0, 2));
    EXPECT_EQ(cell(7, false, 2), std::tuple(3, 2, 1));
    EXPECT_EQ(cell(8, true, 8), std::tuple(1, 0, 0));
    EXPECT_EQ(cell(1, true, 1), std::tuple(3, 3, 0));
    EXPECT_EQ(cell(9, true, 9), std::tuple(0, 0, 0));
    // 1 + 1 is left out because everyone who met it knows it, and 9 + 9 because nobody met it. 8 +
    // 8 stays in, met by one child and not yet known.
    EXPECT_EQ(
        HardestFacts(facts.Cells),
        (std::vector{FactIndex({3, 4, true}), FactIndex({7, 2, false}), FactIndex({8, 8, true})}));
    EXPECT_EQ(HardestFacts(facts.Cells, 1), std::vector{FactIndex({3, 4, true})});
}

TEST(ClassFactCounts, TheHardestByChildrenInNeedThenTheShareKnowingThenTheList) {
    std::array<ClassFactCell, FactCount> cells{};
    const auto set = [&cells](int index, ClassFactCell cell) {
        cells[static_cast<std::size_t>(index)] = cell;
    };
    set(0, {10, 9, 0});  // 90 % know it
    set(1, {4, 1, 0});   // 25 %
    set(2, {8, 2, 0});   // 25 %: after 1, by the list
    set(3, {2, 0, 1});   // one in need
    set(4, {30, 0, 3});  // three in need
    set(5, {20, 10, 3}); // three in need, half know it
    set(6, {5, 5, 0});   // all know it: not hard
    // Twenty more facts that nobody knows, enough to overflow the ten places of the default list.
    // After 4, 5 and 3, which have children in need, the seven places left go to 100 to 106 at 0
    // %, and facts 1 and 2 at 25 % no longer fit.
    for (int index = 100; index < 120; ++index) {
        set(index, {1, 0, 0});
    }
    EXPECT_EQ(HardestFacts(cells), (std::vector{4, 5, 3, 100, 101, 102, 103, 104, 105, 106}));
    EXPECT_EQ(HardestFacts(cells, 0), std::vector<int>{});
    // Here there are fewer candidates than places: the list stays short, as cells left at zero
    // were met by nobody. This also shows the order by share that the full list above cuts off, 25
    // %, 25 %, then 90 %.
    std::array<ClassFactCell, FactCount> few{};
    few[1] = {4, 1, 0};
    few[2] = {8, 2, 0};
    few[0] = {10, 9, 0};
    EXPECT_EQ(HardestFacts(few), (std::vector{1, 2, 0}));
}

} // namespace
