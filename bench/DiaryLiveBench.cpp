// SPDX-License-Identifier: GPL-3.0-or-later
// The diary's window over a large journal with every day of a player shown, while the trainer
// keeps answering into it: prints the longest time the window's thread could not turn to its
// events, and for comparison one refresh of all those days on that thread.
//
//   diary_live_bench JOURNAL [SECONDS] [MS_BETWEEN_ANSWERS]
#include "diary/figures/DayRange.h"
#include "diary/window/DiaryWindow.h"
#include "journal/Journal.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stop_token>
#include <string>
#include <thread>

namespace {

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The trainer's side: one answer of the player at every interval, until stopped.
void Answer(const std::stop_token& stop, const std::string& path, const std::string& player,
            int everyMs, int& written) {
    // The thread opens a journal connection of its own instead of sharing one with the window, as
    // the trainer, being a separate program, would.
    const auto journal = Journal::Open(path, JournalAccess::Record);
    const auto run = journal->StartRun({{NowMs(), 10800}, player, 3, "bench"});
    if (!run) {
        std::fprintf(stderr, "cannot start a run: %s\n", journal->Message().c_str());
        return;
    }
    auto next = std::chrono::steady_clock::now();
    while (!stop.stop_requested()) {
        // The next time is counted from the previous due time and not from now, so slow writes do
        // not stretch the interval. At 300 ms the answers are due 300, 600 and 900 ms after the
        // start, even if one took 40 ms to record.
        next += std::chrono::milliseconds(everyMs);
        // Sleeping in slices of 5 ms lets a stop request end the wait quickly, even with a long
        // interval. The end of the thread is waited for, so a long sleep here would delay the
        // whole bench.
        while (!stop.stop_requested() && std::chrono::steady_clock::now() < next) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        AnswerRecord answer;
        answer.Run = *run;
        answer.Time = {NowMs(), 10800};
        answer.Player = player;
        answer.Language = 3;
        answer.Asked = {7, 5, true};
        answer.Typed = "12";
        answer.ThinkMs = 2000;
        answer.Outcome = JournalOutcome::Correct;
        // Only answers that the journal accepted are counted, so the printed number can be lower
        // than the time and interval suggest.
        if (journal->RecordAnswer(answer)) {
            ++written;
        }
    }
}

} // namespace

int main(int argc, char* argv[]) {
    const QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: diary_live_bench JOURNAL [SECONDS] [MS_BETWEEN_ANSWERS]\n");
        return 2;
    }
    const std::string path = argv[1];
    const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
    const int everyMs = argc > 3 ? std::max(10, std::atoi(argv[3])) : 300;
    std::string player;
    {
        // The block closes this connection before the window opens the journal, so that it takes
        // no part in what is measured.
        const auto journal = Journal::Open(path, JournalAccess::Read);
        const auto players = journal->Players();
        if (players.empty()) {
            std::fprintf(stderr, "%s holds no answers\n", path.c_str());
            return 1;
        }
        player = players.front();
    }

    DiaryWindow window(QString::fromStdString(path));
    window.show();
    auto* players = window.findChild<QComboBox*>(QStringLiteral("playerBox"));
    auto* range = window.findChild<QComboBox*>(QStringLiteral("rangeBox"));
    // The player is looked up by the item's data, not by its visible text. The range below is
    // chosen by number, which relies on the box listing its items in the order of DayRange.
    players->setCurrentIndex(players->findData(QString::fromStdString(player)));
    range->setCurrentIndex(int(DayRange::All));
    QElapsedTimer refresh;
    refresh.start();
    // Called directly, the refresh runs on this thread from start to end, so its time is what the
    // window would stall if it reloaded this way.
    window.Refresh();
    const double refreshMs = static_cast<double>(refresh.nsecsElapsed()) / 1e6;
    const int days =
        window.findChild<QTableView*>(QStringLiteral("daysTable"))->model()->rowCount();

    int shown = 0;
    QObject::connect(window.findChild<QTableView*>(QStringLiteral("daysTable"))->model(),
                     &QAbstractItemModel::modelReset, [&shown] { ++shown; });
    // A tick every few milliseconds: the longest gap between two is the longest stall.
    constexpr int TickMs = 5;
    QElapsedTimer sinceTick;
    double longest = 0;
    int over100 = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        // The interval itself is no stall, so it is taken off: a gap of 130 ms between two ticks
        // counts as 125 ms and is one of those over 100.
        const double stall = static_cast<double>(sinceTick.nsecsElapsed()) / 1e6 - TickMs;
        longest = std::max(longest, stall);
        over100 += stall > 100 ? 1 : 0;
        sinceTick.start();
    });
    // Each watch starts its stall figures afresh and runs the event loop for the given seconds.
    // sinceTick is started before the timer, because the first tick already measures a gap from
    // it.
    const auto watch = [&] {
        longest = 0;
        over100 = 0;
        QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
        sinceTick.start();
        tick.start(TickMs);
        QApplication::exec();
        tick.stop();
    };
    // First without answers: what the machine's load alone costs the window.
    watch();
    // The second watch resets longest, so the idle figure has to be saved first.
    const double idleLongest = longest;
    int written = 0;
    {
        // The jthread's destructor requests a stop and joins at the end of this block. That is why
        // watch runs inside it, and why the plain int written can be read afterwards without a
        // lock: nothing else touches it while the thread lives.
        const std::jthread trainer(
            [&](const std::stop_token& stop) { Answer(stop, path, player, everyMs, written); });
        watch();
    }
    std::printf("%d days of %s shown; a refresh of them on the window's thread: %.1f ms\n", days,
                player.c_str(), refreshMs);
    std::printf("no answers for %d s: longest stall of the window %.1f ms\n", seconds, idleLongest);
    std::printf("%d answers in %d s (one every %d ms), %d reloads shown: longest stall of the "
                "window %.1f ms, %d stalls over 100 ms\n",
                written, seconds, everyMs, shown, longest, over100);
    return 0;
}
