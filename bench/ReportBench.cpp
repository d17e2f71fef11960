// SPDX-License-Identifier: GPL-3.0-or-later
// The weekly report's PDF over large answers: one child's page from a journal, and a class's
// pages from a class folder as the class view holds it. The figures of the last completed week;
// reading and painting apart, then both. Prints the median time of several runs.
//
//   report_bench --journal JOURNAL PLAYER [RUNS]
//   report_bench --class FOLDER [RUNS]
#include "diary/reading/ClassFolder.h"
#include "diary/report/ReportPdf.h"
#include "diary/report/WeekReports.h"
#include "journal/Journal.h"

#include <QDate>
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Times each call of the step on its own and prints the figures in milliseconds. A step that
// returns false ends the whole program with status 1, so code after a Measure call can rely on its
// step having succeeded. The number of runs must be at least 1, since the median, front and back
// are read from the list unchecked; Runs sees to that.
void Measure(const char* name, int runs, const std::function<bool()>& step) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        if (!step()) {
            std::fprintf(stderr, "%s failed\n", name);
            std::exit(1);
        }
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    // The median is the element at half the count: the third of 5 sorted times, and for 4 the
    // upper of the two middle ones.
    std::printf("%-44s median %8.1f ms (min %.1f, max %.1f) of %d runs\n", name,
                times[times.size() / 2], times.front(), times.back(), runs);
}

LocalDay Today() {
    const QDate today = QDate::currentDate();
    return {today.year(), today.month(), today.day()};
}

// Gives 5 when the argument is absent; text that is not a number, zero and negative numbers become
// 1.
int Runs(int argc, char** argv, int at) {
    return argc > at ? std::max(1, std::atoi(argv[at])) : 5;
}

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform while the application object is constructed, so this has to come
    // first. A platform already set in the environment is kept; an empty one counts as unset.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    const QGuiApplication application(argc, argv);
    // Stays empty with fewer than two arguments, which leads to the usage text and lets the class
    // branch read argv[2] unchecked.
    const std::string mode = argc > 2 ? argv[1] : "";
    const ReportWeek week = LastCompletedWeek(Today());
    const ReportFooter footer{ReportProgramText(), Today()};
    const QTemporaryDir folder;
    const QString pdf = QDir(folder.path()).filePath(QStringLiteral("week.pdf"));
    // Shared by the steps below: reading fills it and painting dereferences it, so the reading
    // must be measured before the painting.
    std::optional<WeekReport> report;
    if (mode == "--journal" && argc > 3) {
        const auto journal = Journal::Open(argv[2], JournalAccess::Immutable);
        const std::string player = argv[3];
        const int runs = Runs(argc, argv, 4);
        const auto read = [&] {
            report = JournalWeekReport(*journal, player, week, DefaultQuickSeconds);
            return report.has_value();
        };
        Measure("one child: read the week", runs, read);
        // An empty string from WriteReportPdf counts as success.
        Measure("one child: paint the PDF", runs,
                [&] { return WriteReportPdf(*report, PageSize::A4, footer, pdf).isEmpty(); });
        Measure("one child: read and paint", runs, [&] {
            return read() && WriteReportPdf(*report, PageSize::A4, footer, pdf).isEmpty();
        });
        return 0;
    }
    if (mode == "--class") {
        const int runs = Runs(argc, argv, 3);
        ClassProgress progress;
        // Loaded once and outside Measure, so the time for reading the folder is in none of the
        // figures.
        const ClassLoad load =
            LoadClassFolder(std::filesystem::path(argv[2]), ClassReadThreads(), progress, {});
        if (!load.Data) {
            std::fprintf(stderr, "the folder cannot be read: %s\n", load.Error.c_str());
            return 1;
        }
        std::printf("%zu children\n", load.Data->Players.size());
        const auto read = [&] {
            report = ClassWeekReport(*load.Data, "class", std::nullopt, week, DefaultQuickSeconds);
            return true;
        };
        Measure("class: the pages' figures", runs, read);
        Measure("class: paint the PDF", runs,
                [&] { return WriteReportPdf(*report, PageSize::A4, footer, pdf).isEmpty(); });
        Measure("class: figures and paint", runs, [&] {
            return read() && WriteReportPdf(*report, PageSize::A4, footer, pdf).isEmpty();
        });
        return 0;
    }
    std::fprintf(stderr, "usage: report_bench --journal JOURNAL PLAYER [RUNS] | --class FOLDER "
                         "[RUNS]\n");
    // Also reached by --journal without a player.
    return 2;
}
