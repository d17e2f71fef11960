// SPDX-License-Identifier: GPL-3.0-or-later
// What the repeat mode adds to the trainer's start: reading one player's answers from a
// journal and folding them into the rule, and then one draw. Prints figures only.
//
//   repeat_start_bench JOURNAL PLAYER [RUNS]
#include "journal/Journal.h"
#include "journal/JournalHistory.h"
#include "quiz/Quiz.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sys/resource.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The steady clock keeps a change of the system time out of the figures. The fraction is kept
// because the draw's figure is multiplied by 1000 later: 12,500 ns is 0.0125 ms here and prints as
// 12.5 us.
double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Counts what the rule is given.
class CountingHistory : public AnswerHistory {
public:
    // Both arguments are held by reference, so the wrapped history and the counter must outlive
    // this object.
    CountingHistory(AnswerHistory& history, long long& count) : history_(history), count_(count) {}

    bool ForEachAnswer(const std::function<void(const PastAnswer&)>& visit) override {
        // An answer is counted before the rule sees it, whatever the rule then does with it. The
        // inner result is passed on, so a failed read still reaches StartRepeat.
        return history_.ForEachAnswer([this, &visit](const PastAnswer& answer) {
            ++count_;
            visit(answer);
        });
    }

private:
    AnswerHistory& history_;
    long long& count_;
};

Moment Now() {
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    return {now.count(), 10800};
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: repeat_start_bench JOURNAL PLAYER [RUNS]\n");
        return 2;
    }
    // Text that is not a number gives 0 and becomes 1, so the lists below hold at least one figure
    // for the median and back().
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    const auto journal = Journal::Open(argv[1], JournalAccess::Read);
    if (journal->State() != JournalState::Ready) {
        std::fprintf(stderr, "%s\n", journal->Message().c_str());
        return 1;
    }
    std::vector<double> readMs;
    std::vector<double> startMs;
    std::vector<double> drawUs;
    long long visited = 0;
    for (int run = 0; run < runs; ++run) {
        AnswerFilter filter;
        filter.Player = argv[2];
        const auto read = Clock::now();
        // The visitor does nothing, which leaves the cost of the read by itself to set against the
        // start below.
        journal->ForEachAnswer(filter, [](const AnswerRecord& /*answer*/) {});
        readMs.push_back(MsSince(read));

        Settings settings;
        settings.HiLevel = 40;
        Vocabulary vocabulary;
        // A new quiz for each run makes StartRepeat begin without the answers folded in by the run
        // before. Its set-up stays outside the timed span.
        Quiz quiz(vocabulary, settings);
        quiz.StartQuiz(3, {});
        JournalHistory history(*journal, argv[2]);
        // Reset so that the printed count is one run's: five runs over 1000 answers report 1000,
        // not 5000.
        visited = 0;
        CountingHistory counting(history, visited);
        const auto start = Clock::now();
        if (!quiz.StartRepeat(counting, Now)) {
            std::fprintf(stderr, "the answers could not be read\n");
            return 1;
        }
        startMs.push_back(MsSince(start));
        const auto draw = Clock::now();
        quiz.NewQuestion();
        drawUs.push_back(MsSince(draw) * 1000);
    }
    // Sorting puts the slowest run last and the median in the middle. For an even number of runs
    // the upper middle is taken: with 4 runs, index 2.
    std::sort(readMs.begin(), readMs.end());
    std::sort(startMs.begin(), startMs.end());
    std::sort(drawUs.begin(), drawUs.end());
    std::printf(
        "%lld answers of %s read into the rule: median %.0f ms, slowest %.0f ms (%d runs)\n",
        visited, argv[2], startMs[startMs.size() / 2], startMs.back(), runs);
    std::printf("the journal's read alone: median %.0f ms\n", readMs[readMs.size() / 2]);
    std::printf("one draw with the rule: median %.1f us\n", drawUs[drawUs.size() / 2]);
    rusage usage{};
    // This is the peak of the whole process, so it covers the plain reads as well as the repeat
    // starts.
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident memory: %ld KiB\n", usage.ru_maxrss);
    return 0;
}
