// SPDX-License-Identifier: GPL-3.0-or-later
// The class window over a class folder: the folder read and merged with the children's lines
// made, in process, then the window's first complete paint (the children listed) with the
// longest time its event loop was kept waiting, the progress bar's values and the peak memory.
//
//   class_view_bench FOLDER [RUNS]
#include "diary/figures/ClassSummary.h"
#include "diary/reading/ClassFolder.h"
#include "diary/window/ClassWindow.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

double PeakMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
        }
    }
    return 0;
}

void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

LocalDay Today() {
    const QDate today = QDate::currentDate();
    return {today.year(), today.month(), today.day()};
}

void MeasureData(const std::filesystem::path& folder, int runs) {
    std::vector<double> times;
    double peak = 0;
    std::size_t answers = 0;
    std::size_t children = 0;
    int shown = 0;
    for (int i = 0; i < runs; ++i) {
        ResetPeak();
        QElapsedTimer timer;
        timer.start();
        ClassProgress progress;
        const ClassLoad load = LoadClassFolder(folder, ClassReadThreads(), progress, {});
        if (!load.Data) {
            std::fprintf(stderr, "the folder cannot be read: %s\n", load.Error.c_str());
            std::exit(1);
        }
        const LocalDay today = Today();
        const std::vector<ChildRow> rows =
            SummariseClass(*load.Data, DayOfNumber(DayNumber(today) - 29), today);
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        peak = std::max(peak, PeakMiB());
        answers = 0;
        for (const auto& own : load.Data->PlayerAnswers) {
            answers += own.size();
        }
        children = rows.size();
        shown = load.Data->JournalsShown;
    }
    std::sort(times.begin(), times.end());
    std::printf("%d journals, %zu answers after merging, %zu children\n", shown, answers, children);
    std::printf("%-36s median %8.1f ms (min %.1f, max %.1f) of %d runs, peak memory %.1f MiB\n",
                "folder read, merged, 30 days' lines", times[times.size() / 2], times.front(),
                times.back(), runs, peak);
}

void MeasureWindow(const QString& folder) {
    ResetPeak();
    QElapsedTimer timer;
    timer.start();
    ClassWindow window(folder);
    std::set<int> progressValues;
    auto* bar = window.findChild<QProgressBar*>(QStringLiteral("progressBar"));
    QObject::connect(bar, &QProgressBar::valueChanged, &window,
                     [&progressValues](int value) { progressValues.insert(value); });
    // A tick every 5 ms: the longest gap between two is the longest the window was kept waiting.
    QTimer ticks;
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = timer.elapsed();
        longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
    });
    ticks.start(5);
    qint64 painted = -1;
    QObject::connect(&window, &ClassWindow::ClassShown, &window, [&] {
        window.repaint();
        painted = timer.elapsed();
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
    window.show();
    QApplication::exec();
    std::printf("%-36s %8lld ms, peak memory %.1f MiB\n", "window's first complete paint",
                static_cast<long long>(painted), PeakMiB());
    std::printf("  longest wait of the window's event loop %lld ms; the progress bar showed %zu "
                "values\n",
                static_cast<long long>(longestGap), progressValues.size());
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: class_view_bench FOLDER [RUNS]\n");
        return 2;
    }
    const QApplication application(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    // The window first, while nothing of the folder is in this process's memory.
    MeasureWindow(folder);
    MeasureData(std::filesystem::path(folder.toStdU16String()), runs);
    return 0;
}
