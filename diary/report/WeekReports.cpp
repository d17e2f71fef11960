// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/report/WeekReports.h"

#include "journal/Journal.h"
#include "settings/ExtraSettings.h"
#include "settings/RegistryKey.h"

#include <QCollator>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <memory>

namespace {

// Builds a week's report from either a journal or class data already in memory. Both ways feed a
// child's answers to a ChildPageTally, add the runs, and sort the finished pages by name under
// Russian collation. The journal way checks the journal's state after its reads and gives up the
// whole report on a failure, so no partial report gets out. Only the class way adds a class page,
// and only when no single child is asked for.
void SortByName(std::vector<ChildPage>& pages) {
    const QCollator collator(QLocale(QLocale::Russian, QLocale::Russia));
    std::stable_sort(pages.begin(), pages.end(),
                     [&collator](const ChildPage& a, const ChildPage& b) {
                         return collator.compare(QString::fromStdString(a.Name),
                                                 QString::fromStdString(b.Name)) < 0;
                     });
}

} // namespace

int SavedQuickSeconds() {
    const std::unique_ptr<RegistryKey> key = MakeDefaultRegistryKey();
    return key ? static_cast<int>(LoadQuickSeconds(*key)) : DefaultQuickSeconds;
}

std::optional<WeekReport> JournalWeekReport(Journal& journal,
                                            const std::optional<std::string>& player,
                                            const ReportWeek& week, int quickSeconds) {
    WeekReport report{week, quickSeconds, std::nullopt, {}};
    const std::vector<std::string> players = player ? std::vector{*player} : journal.Players();
    // Checked before the loop, because an empty list from a failed read would otherwise pass for a
    // journal without players.
    if (journal.State() != JournalState::Ready) {
        return std::nullopt;
    }
    for (const std::string& name : players) {
        ChildPageTally tally(name, week, quickSeconds);
        if (!journal.ForEachAnswer(PageAnswers(name, week),
                                   [&tally](const AnswerRecord& answer) { tally.Add(answer); })) {
            return std::nullopt;
        }
        // A player asked for by name still gets a page when there are no answers; in the full list
        // such players are left out.
        if (!tally.Any() && !player) {
            continue;
        }
        const std::vector<RunRecord> runs = journal.Runs(PageRuns(name, week));
        if (journal.State() != JournalState::Ready) {
            return std::nullopt;
        }
        report.Children.push_back(tally.Page(runs));
    }
    SortByName(report.Children);
    return report;
}

WeekReport ClassWeekReport(const ClassData& data, const std::string& className,
                           const std::optional<std::string>& player, const ReportWeek& week,
                           int quickSeconds) {
    WeekReport report{week, quickSeconds, std::nullopt, {}};
    for (std::uint32_t i = 0; i < data.Players.size(); ++i) {
        if (player ? data.Players[i] != *player : data.PlayerAnswers[i].empty()) {
            continue;
        }
        report.Children.push_back(ClassChildPage(data, i, week, quickSeconds));
    }
    // A named child the class data does not have gets a page from an empty tally, so the report
    // still has one page.
    if (player && report.Children.empty()) {
        ChildPageTally nobody(*player, week, quickSeconds);
        report.Children.push_back(nobody.Page({}));
    }
    SortByName(report.Children);
    if (!player) {
        report.Class = MakeClassPage(className, report.Children);
    }
    return report;
}
