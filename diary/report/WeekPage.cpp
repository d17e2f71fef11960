// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/report/WeekPage.h"

#include "diary/facts/ClassFacts.h"
#include "diary/figures/DayMath.h"

#include <algorithm>

namespace {

// Runs are found by their start; one begun this long before a day may still reach into it.
constexpr std::int64_t RunReachMs = 2 * DayMs;

// Adds a stretch of days up into one set of figures. Known stays 0 here, since it comes from the
// fact map and is filled in by Page. A day counts as played only when it has answers, whatever
// play time it shows.
WeekFigures Figures(const std::vector<DayRow>& days) {
    WeekFigures figures;
    for (const DayRow& day : days) {
        figures.PlayedMs += day.PlayedMs;
        figures.Answers += day.Answers;
        figures.RightFirstTry += day.RightFirstTry;
        figures.DaysPlayed += day.Answers > 0 ? 1 : 0;
    }
    return figures;
}

int CountKnown(const FactMap& facts) {
    return static_cast<int>(
        std::count_if(facts.Facts.begin(), facts.Facts.end(),
                      [](const FactFigures& fact) { return fact.State == FactState::Fluent; }));
}

// Compares the two maps fact by fact in index order and stops at PageListLength, so of a longer
// list the later facts are dropped.
std::vector<Exercise> Learned(const FactMap& before, const FactMap& after) {
    std::vector<Exercise> learned;
    for (int i = 0; i < FactCount && std::ssize(learned) < PageListLength; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (after.Facts[at].State == FactState::Fluent &&
            before.Facts[at].State != FactState::Fluent) {
            learned.push_back(FactAt(i));
        }
    }
    return learned;
}

std::vector<RepeatFact> ToRepeat(const FactMap& facts) {
    std::vector<RepeatFact> repeat;
    for (int i = 0; i < FactCount; ++i) {
        const FactFigures& fact = facts.Facts[static_cast<std::size_t>(i)];
        if (fact.State == FactState::NeedsWork) {
            repeat.push_back({FactAt(i), fact.Asks - fact.RightAtOnce});
        }
    }
    // Sorting comes before the cut so that the most missed facts survive it; equal counts keep
    // their index order.
    std::stable_sort(repeat.begin(), repeat.end(),
                     [](const RepeatFact& a, const RepeatFact& b) { return a.Missed > b.Missed; });
    if (std::ssize(repeat) > PageListLength) {
        repeat.resize(PageListLength);
    }
    return repeat;
}

} // namespace

ChildPageTally::ChildPageTally(std::string name, ReportWeek week, int quickSeconds)
    : name_(std::move(name)), week_(week), monday_(DayNumber(week.Monday)),
      sunday_(DayNumber(week.Sunday())), days_(week.Before().Monday, week.Sunday()),
      facts_(quickSeconds) {}

void ChildPageTally::Add(const AnswerRecord& answer) {
    const std::int64_t day = LocalDayNumber(answer.Time);
    // A class folder hands over all of the child's answers, later weeks included; those must not
    // reach the tallies.
    if (day > sunday_) {
        return;
    }
    // The map is copied before the week's first answer is added, which is why answers must come in
    // order of time: an older one arriving afterwards would be missing from the start.
    if (day >= monday_ && !atStart_) {
        atStart_ = facts_.Map();
    }
    any_ = true;
    days_.Add(answer);
    facts_.Add(answer);
}

ChildPage ChildPageTally::Page(const std::vector<RunRecord>& runs) {
    std::vector<DayRow> rows = days_.Rows(runs);
    ChildPage page;
    page.Name = name_;
    // The rows cover fourteen days: 0 to 6 are the week before, 7 to 13 the report's week. The
    // later half is copied out before resize drops it.
    page.Days.assign(rows.begin() + 7, rows.end());
    rows.resize(7);
    page.Before = Figures(rows);
    page.Week = Figures(page.Days);
    page.Facts = facts_.Map();
    page.Week.Known = CountKnown(page.Facts);
    // Without an answer in the week no copy was taken; the end map then serves as the start, so
    // nothing counts as learned and Known is equal on both sides.
    const FactMap start = atStart_.value_or(page.Facts);
    page.Before.Known = CountKnown(start);
    page.Learned = Learned(start, page.Facts);
    page.Repeat = ToRepeat(page.Facts);
    return page;
}

AnswerFilter PageAnswers(const std::string& player, const ReportWeek& week) {
    AnswerFilter filter = FilterForDays(player, week.Monday, week.Sunday());
    // The fact map builds on earlier answers too, so the lower bound goes back to the filter's
    // default.
    filter.FromUtcMs = AnswerFilter{}.FromUtcMs;
    return filter;
}

AnswerFilter PageRuns(const std::string& player, const ReportWeek& week) {
    AnswerFilter filter = FilterForDays(player, week.Before().Monday, week.Sunday());
    filter.FromUtcMs -= RunReachMs;
    return filter;
}

ChildPage ClassChildPage(const ClassData& data, std::uint32_t player, const ReportWeek& week,
                         int quickSeconds) {
    ChildPageTally tally(data.Players[player], week, quickSeconds);
    for (const ClassAnswer& answer : data.PlayerAnswers[player]) {
        tally.Add(ToRecord(data, answer));
    }
    const AnswerFilter reach = PageRuns(data.Players[player], week);
    std::vector<RunRecord> runs;
    // The range is half open and indexes data.Runs; the time bounds tested below are both
    // inclusive.
    const ClassData::Range range = data.PlayerRuns[player];
    for (std::size_t i = range.Begin; i < range.End; ++i) {
        const ClassRun& run = data.Runs[i];
        if (run.Start.UtcMs >= reach.FromUtcMs && run.Start.UtcMs <= reach.ToUtcMs) {
            runs.push_back(ToRecord(data, run));
        }
    }
    return tally.Page(runs);
}

ClassPage MakeClassPage(std::string name, const std::vector<ChildPage>& children) {
    std::vector<FactMap> maps;
    maps.reserve(children.size());
    for (const ChildPage& child : children) {
        maps.push_back(child.Facts);
    }
    const std::array<ClassFactCell, FactCount> cells = CombineFacts(maps);
    ClassPage page{std::move(name), {}};
    for (const int index : HardestFacts(cells, HardestFactCount)) {
        page.Hardest.push_back({FactAt(index), cells[static_cast<std::size_t>(index)]});
    }
    return page;
}
