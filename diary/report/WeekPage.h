// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/facts/ClassFacts.h"
#include "diary/facts/FactStates.h"
#include "diary/figures/ClassData.h"
#include "diary/figures/DayTally.h"
#include "diary/report/ReportWeek.h"

#include <optional>
#include <string>
#include <vector>

// The lists on a page are cut at this length, so that they fit beside each other.
inline constexpr int PageListLength = 12;
inline constexpr int HardestFactCount = 10;

// One week of a child, as the page compares it with the week before.
struct WeekFigures {
    std::int64_t PlayedMs = 0;
    int Answers = 0;
    int RightFirstTry = 0;
    int DaysPlayed = 0;
    int Known = 0; // facts in state "knows" at the week's end
};

struct RepeatFact {
    Exercise Fact;
    int Missed = 0; // its missed asks up to the week's end
};

// What one child's page shows.
struct ChildPage {
    std::string Name;
    std::vector<DayRow> Days; // Monday to Sunday
    WeekFigures Week;
    WeekFigures Before;
    FactMap Facts{};                // as of the week's end
    std::vector<Exercise> Learned;  // reached "knows" in the week, in the grids' order
    std::vector<RepeatFact> Repeat; // in state "needs work", most missed first
};

// A fact as the class meets it at the week's end.
struct ClassFact {
    Exercise Fact;
    ClassFactCell Children;
};

// The class's first page: its children (in the order of the pages after it) and its hardest
// facts (the most children in state "needs work", then the lowest share that knows it).
struct ClassPage {
    std::string Name; // the folder's
    std::vector<ClassFact> Hardest;
};

struct WeekReport {
    ReportWeek Week;
    int QuickSeconds = 6;
    std::optional<ClassPage> Class;
    std::vector<ChildPage> Children;
};

// Collects one child's page from the answers up to the week's end, in order of time.
class ChildPageTally {
public:
    ChildPageTally(std::string name, ReportWeek week, int quickSeconds);
    void Add(const AnswerRecord& answer);
    // Whether any answer up to the week's end was taken.
    bool Any() const { return any_; }
    ChildPage Page(const std::vector<RunRecord>& runs);

private:
    std::string name_;
    ReportWeek week_;
    std::int64_t monday_;
    std::int64_t sunday_;
    DayTally days_;
    FactTally facts_;
    std::optional<FactMap> atStart_;
    bool any_ = false;
};

// The answers a page needs: the player's, from the first up to the end of the week's last day.
AnswerFilter PageAnswers(const std::string& player, const ReportWeek& week);
// The runs that may reach into the week or the week before.
AnswerFilter PageRuns(const std::string& player, const ReportWeek& week);

// The child's page from a class folder.
ChildPage ClassChildPage(const ClassData& data, std::uint32_t player, const ReportWeek& week,
                         int quickSeconds);
// The class's first page over its children's pages.
ClassPage MakeClassPage(std::string name, const std::vector<ChildPage>& children);
