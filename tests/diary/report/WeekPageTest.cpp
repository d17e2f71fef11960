// SPDX-License-Identifier: GPL-3.0-or-later
// What a child's weekly page and the class's page show, worked out from hand-made answers.
#include "diary/report/WeekPage.h"
#include "diary/facts/FactSources.h"
#include "diary/report/PagePaint.h"
#include "diary/report/ReportPrint.h"
#include "tests/diary/Answers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Outcome = JournalOutcome;
using Fact = struct Exercise;
// Monday to Sunday is the week under test, 2027-W01. NextMonday is the first day after it, and the
// December days and Jan2 belong to the week before, which starts on 28 December.
constexpr LocalDay Monday{2027, 1, 4};
constexpr LocalDay Tuesday{2027, 1, 5};
constexpr LocalDay Sunday{2027, 1, 10};
constexpr LocalDay NextMonday{2027, 1, 11};
constexpr LocalDay Dec29{2026, 12, 29};
constexpr LocalDay Dec30{2026, 12, 30};
constexpr LocalDay Jan2{2027, 1, 2};
constexpr ReportWeek Week{Monday};
// The default thinking time of 2000 ms in Plays is quick under this limit, and the 7000 ms of one
// test is not.
constexpr int QuickSeconds = 6;

// A child's answers in order of time, each day a run of its own.
class Plays {
public:
    // Adds one answer and returns the object for chaining. The minute grows with every answer,
    // whatever its day, so answers within one hour keep their order. It starts again from 0 after
    // sixty.
    Plays& Enter(LocalDay day, int hour, struct Exercise fact, Outcome outcome,
                 std::int64_t thinkMs = 2000, int wrongBefore = 0) {
        AnswerRecord answer =
            Exercise(Answer(At(day, hour, minute_++ % 60), outcome, wrongBefore, thinkMs), 1,
                     fact.FirstOperand, fact.Addition, fact.SecondMagnitude);
        // Answers of the same day share a run, as the day's number is the run's.
        answer.Run = DayNumber(day);
        answers_.push_back(answer);
        return *this;
    }
    Plays& Quick(LocalDay day, struct Exercise fact) {
        return Enter(day, 10, fact, Outcome::Correct);
    }
    // One missed exercise is two records: a wrong first try, then the reveal with one wrong try
    // before it. The counts below take the pair as one answer.
    Plays& Missed(LocalDay day, struct Exercise fact) {
        return Enter(day, 11, fact, Outcome::TryAgain)
            .Enter(day, 11, fact, Outcome::Reveal, 1000, 1);
    }
    std::vector<AnswerRecord> Answers() const { return answers_; }
    // Starts a new tally on each call, so the same plays can be asked for their page again. Time
    // played is tested by passing runs.
    ChildPage Page(const std::vector<RunRecord>& runs = {}) const {
        ChildPageTally tally("Маша", Week, QuickSeconds);
        // The tally gets the answers in the order they were entered. Nothing here sorts them.
        for (const AnswerRecord& answer : answers_) {
            tally.Add(answer);
        }
        return tally.Page(runs);
    }

private:
    std::vector<AnswerRecord> answers_;
    int minute_ = 0;
};

constexpr struct Exercise SevenPlusFive { 7, 5, true };
constexpr struct Exercise ThreePlusFour { 3, 4, true };
constexpr struct Exercise NineMinusFour { 9, 4, false };
constexpr struct Exercise EightMinusTwo { 8, 2, false };

TEST(WeekPageTest, LearnedAreTheFactsThatBecameKnownWithinTheWeek) {
    const ChildPage page = Plays()
                               .Quick(Dec29, ThreePlusFour)
                               .Quick(Dec30, ThreePlusFour)
                               .Quick(Jan2, SevenPlusFive)
                               .Quick(Tuesday, SevenPlusFive)
                               .Quick(Tuesday, ThreePlusFour)
                               .Page();
    // 7 + 5 has its second quick day on Tuesday and is learned in the week. 3 + 4 had its second
    // on 30 December, so it counts as known before and is not listed again, though it adds to the
    // 2 known at the week's end.
    EXPECT_EQ(page.Learned, std::vector<struct Exercise>{SevenPlusFive});
    EXPECT_EQ(page.Before.Known, 1);
    EXPECT_EQ(page.Week.Known, 2);
    EXPECT_EQ(page.Facts.Of(SevenPlusFive).State, FactState::Fluent);
}

TEST(WeekPageTest, RepeatListsTheFactsNeedingWorkMostMissedFirst) {
    const ChildPage page = Plays()
                               .Missed(Dec29, EightMinusTwo)
                               .Missed(Dec29, NineMinusFour)
                               .Missed(Tuesday, NineMinusFour)
                               .Missed(Tuesday, SevenPlusFive)
                               .Quick(Tuesday, SevenPlusFive) // right again: no longer in need
                               .Page();
    // 9 - 4 leads with two misses, one of them from the week before. 8 - 2 was missed only in that
    // earlier week but still needs work, so it is listed too.
    ASSERT_EQ(page.Repeat.size(), 2U);
    EXPECT_EQ(page.Repeat[0].Fact, NineMinusFour);
    EXPECT_EQ(page.Repeat[0].Missed, 2);
    EXPECT_EQ(page.Repeat[1].Fact, EightMinusTwo);
    EXPECT_EQ(page.Repeat[1].Missed, 1);
}

// The week ends at local midnight of its Sunday, where the answer was given.
TEST(WeekPageTest, TheWeekEndsWithItsSundayOnTheLocalClock) {
    const ChildPage page = Plays()
                               .Missed(Monday, EightMinusTwo)
                               .Enter(Sunday, 23, SevenPlusFive, Outcome::Correct)
                               .Quick(NextMonday, EightMinusTwo)
                               .Page();
    ASSERT_EQ(page.Days.size(), 7U);
    EXPECT_EQ(page.Days.front().Day, Monday);
    EXPECT_EQ(page.Days.back().Day, Sunday);
    // Monday's two records are one exercise, so they count once.
    EXPECT_EQ(page.Days.front().Answers, 1);
    EXPECT_EQ(page.Days.back().Answers, 1);
    EXPECT_EQ(page.Week.Answers, 2);
    EXPECT_EQ(page.Week.DaysPlayed, 2);
    // The right answer of the next Monday is left out, so Monday's miss is still the last word on
    // 8 - 2.
    EXPECT_EQ(page.Facts.Of(EightMinusTwo).State, FactState::NeedsWork);
}

TEST(WeekPageTest, TheWeekBeforeIsCountedBesideIt) {
    const std::vector<RunRecord> runs{::Run(At(Dec29, 10, 0), At(Dec29, 10, 20)),
                                      ::Run(At(Tuesday, 10, 0), At(Tuesday, 10, 5))};
    const ChildPage page = Plays()
                               .Quick(Dec29, SevenPlusFive)
                               .Missed(Dec29, EightMinusTwo)
                               .Quick(Tuesday, ThreePlusFour)
                               .Page(runs);
    // One quick answer and one missed exercise: 2 answers, 1 right at the first try.
    EXPECT_EQ(page.Before.Answers, 2);
    EXPECT_EQ(page.Before.RightFirstTry, 1);
    EXPECT_EQ(page.Before.PlayedMs, 20 * 60 * 1000);
    EXPECT_EQ(page.Week.Answers, 1);
    EXPECT_EQ(page.Week.RightFirstTry, 1);
    EXPECT_EQ(page.Week.PlayedMs, 5 * 60 * 1000);
    // Days start with Monday at 0, so 1 is Tuesday, the day of the five-minute run.
    EXPECT_EQ(page.Days[1].PlayedMs, 5 * 60 * 1000);
}

TEST(WeekPageTest, ListsStopAtTwelveInTheGridsOrder) {
    Plays plays;
    // Fifteen facts for each list, three more than fit. The sums are quick on a day before the
    // week and on one in it, so all become learned, and each difference is missed once, so the
    // number of misses can't order them.
    for (int second = 0; second < 15; ++second) {
        plays.Quick(Jan2, {2, second, true}).Quick(Tuesday, {2, second, true});
        plays.Missed(Tuesday, {15, second, false});
    }
    const ChildPage page = plays.Page();
    ASSERT_EQ(page.Learned.size(), static_cast<std::size_t>(PageListLength));
    EXPECT_EQ(page.Learned.front(), (Fact{2, 0, true}));
    // The twelfth of 2 + 0, 2 + 1 and so on is 2 + 11; the three after it are cut off.
    EXPECT_EQ(page.Learned.back(), (Fact{2, 11, true}));
    ASSERT_EQ(page.Repeat.size(), static_cast<std::size_t>(PageListLength));
    EXPECT_EQ(page.Repeat.front().Fact, (Fact{15, 0, false}));
}

// The page's grids are the map's as of the week's end, whatever came after it.
TEST(WeekPageTest, TheGridsAreTheMapAtTheWeeksEnd) {
    // The chain ends in a reference to a temporary, which is copied into plays before the
    // temporary goes.
    const Plays plays = Plays()
                            .Quick(Dec29, SevenPlusFive)
                            .Missed(Dec30, NineMinusFour)
                            .Quick(Jan2, ThreePlusFour)
                            .Quick(Tuesday, SevenPlusFive)
                            .Missed(Tuesday, ThreePlusFour)
                            .Enter(Sunday, 23, EightMinusTwo, Outcome::Correct, 7000)
                            .Missed(NextMonday, SevenPlusFive);
    const std::vector<AnswerRecord> answers = plays.Answers();
    FactOptions options;
    options.QuickSeconds = QuickSeconds;
    // The map is cut off at Sunday by this option and the page by its week. Both have to leave out
    // the miss of the next Monday, or 7 + 5 would not stay fluent.
    options.Through = Sunday;
    const std::optional<FactMap> map = MapFacts(AnswersOf(answers), options);
    ASSERT_TRUE(map);
    const ChildPage page = plays.Page();
    for (int i = 0; i < FactCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        EXPECT_EQ(page.Facts.Facts[at].State, map->Facts[at].State) << i;
        EXPECT_EQ(page.Facts.Facts[at].Asks, map->Facts[at].Asks) << i;
    }
    EXPECT_EQ(page.Facts.Of(SevenPlusFive).State, FactState::Fluent);
    // Right, but after 7 seconds, over the limit of 6, so it is met and not yet known.
    EXPECT_EQ(page.Facts.Of(EightMinusTwo).State, FactState::Learning);
}

TEST(WeekPageTest, TheLastCompletedWeekIsTheOneBeforeTodaysWeek) {
    // The week that holds today never counts as completed, not even on its Sunday: 4 and 10
    // January both give 28 December. Friday 1 January 2027 lies in the week of 28 December and so
    // gives 21 December.
    const struct {
        LocalDay Today;
        LocalDay Monday;
    } cases[] = {
        {Monday, {2026, 12, 28}},
        {Sunday, {2026, 12, 28}},
        {NextMonday, Monday},
        {{2027, 1, 1}, {2026, 12, 21}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LastCompletedWeek(c.Today).Monday, c.Monday) << DayNumber(c.Today);
    }
    EXPECT_EQ(Week.Sunday(), Sunday);
    EXPECT_EQ(IsoWeekText(Week.Iso()), "2027-W01");
    // An ISO week belongs to the year of its Thursday. For 28 December to 3 January that is 31
    // December 2026, hence week 53 of 2026.
    EXPECT_EQ(IsoWeekText(Week.Before().Iso()), "2026-W53");
}

TEST(WeekPageTest, TheClassPageNamesTheFactsMostChildrenNeedWorkOn) {
    const ChildPage first =
        Plays().Missed(Monday, EightMinusTwo).Missed(Monday, NineMinusFour).Page();
    const ChildPage second = Plays()
                                 .Missed(Monday, NineMinusFour)
                                 .Quick(Jan2, EightMinusTwo)
                                 .Quick(Tuesday, EightMinusTwo)
                                 .Page();
    // Both children need work on 9 - 4, so it comes first. Only the first needs it on 8 - 2, which
    // the second has learned: met by 2, fluent for 1.
    const ClassPage page = MakeClassPage("2б", {first, second});
    EXPECT_EQ(page.Name, "2б");
    ASSERT_EQ(page.Hardest.size(), 2U);
    EXPECT_EQ(page.Hardest[0].Fact, NineMinusFour);
    EXPECT_EQ(page.Hardest[0].Children.NeedsWork, 2);
    EXPECT_EQ(page.Hardest[1].Fact, EightMinusTwo);
    EXPECT_EQ(page.Hardest[1].Children.Met, 2);
    EXPECT_EQ(page.Hardest[1].Children.Fluent, 1);
}

// A class longer than a page goes on over the next ones; each child's page follows.
TEST(WeekPageTest, AClassListGoesOnOverAsManyPagesAsItNeeds) {
    // The area inside the margins, in points, is what the rows have to fit.
    const QSizeF a4 = ReportPageLayout(PageSize::A4).paintRect(QPageLayout::Point).size();
    const std::size_t first = ClassRowsOnPage(a4, true);
    const std::size_t next = ClassRowsOnPage(a4, false);
    EXPECT_GE(first, 30U); // a class of thirty on its first page, beside its hardest facts
    EXPECT_GT(next, first);
    const struct {
        // The sizes lie on both sides of each page break: a full first page still takes one page
        // and one child more takes two, and likewise for a full second page.
        std::size_t Children;
        int ClassPages;
    } cases[] = {{1, 1}, {first, 1}, {first + 1, 2}, {first + next, 2}, {first + next + 1, 3}};
    for (const auto& c : cases) {
        // The children's pages are empty, since only their number matters for the count.
        WeekReport report{Week, QuickSeconds, ClassPage{}, std::vector<ChildPage>(c.Children)};
        EXPECT_EQ(ReportPageCount(report, a4), c.ClassPages + static_cast<int>(c.Children))
            << c.Children;
        // Without a class its list takes no pages, which leaves one for each child.
        report.Class.reset();
        EXPECT_EQ(ReportPageCount(report, a4), static_cast<int>(c.Children));
    }
}

} // namespace
