// SPDX-License-Identifier: GPL-3.0-or-later
// The diary's reading of a large journal: the CSV export of every answer, and what its window
// reads before its first paint (the players, the last 30 days of one player, its missed
// exercises). Prints the median time of several runs and the peak memory of each step.
//
//   diary_data_bench JOURNAL [RUNS]
#include "diary/figures/DiaryData.h"
#include "journal/Journal.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The process's peak resident memory in MiB; ResetPeak starts it afresh (Linux 4.0 and later).
double PeakMiB() {
    // The kernel gives VmHWM in kB, so dividing by 1024 yields MiB: 204800 kB becomes 200.0. The
    // label is 6 characters long, and strtod skips the blanks after it. Where the line is absent
    // the result is 0.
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
    // Writing 5 here makes the kernel set the peak back to the memory resident now, not to zero,
    // so what the process already holds still counts in the next figure. The temporary stream is
    // flushed and closed at the end of the statement. A failed write goes unnoticed, and the peak
    // then covers the earlier steps too.
    std::ofstream("/proc/self/clear_refs") << "5";
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs the step several times; prints the median milliseconds and the highest peak.
void Measure(const char* name, int runs, const std::function<bool()>& step) {
    std::vector<double> times;
    double peak = 0;
    for (int i = 0; i < runs; ++i) {
        ResetPeak();
        const auto start = Clock::now();
        // A step returns false when it could not do its work. Its time would be meaningless, so
        // the whole bench ends with 1.
        if (!step()) {
            std::fprintf(stderr, "%s failed\n", name);
            std::exit(1);
        }
        // The time is taken before the peak is read, so reading /proc is not part of it.
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        peak = std::max(peak, PeakMiB());
    }
    std::printf("%-34s median %8.1f ms (min %.1f, max %.1f) of %d runs, peak memory %.1f MiB\n",
                name, Median(times), *std::min_element(times.begin(), times.end()),
                *std::max_element(times.begin(), times.end()), runs, peak);
}

LocalDay Today() {
    const auto now = std::chrono::system_clock::now();
    const std::int64_t ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    return LocalDayOf({ms, 10800});
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: diary_data_bench JOURNAL [RUNS]\n");
        return 2;
    }
    const std::string path = argv[1];
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const std::filesystem::path csv =
        std::filesystem::temp_directory_path() / "diary_data_bench.csv";
    std::printf("journal %s: %.1f MiB\n", path.c_str(),
                static_cast<double>(std::filesystem::file_size(path)) / 1048576.0);

    const LocalDay last = Today();
    // Both ends belong to the range, hence 29 and not 30: with last as day number 100, first is
    // 71, which makes 30 days.
    const LocalDay first = DayOfNumber(DayNumber(last) - 29);
    std::size_t rows = 0;
    std::size_t players = 0;
    // The journal is opened inside the step, so every run pays for opening it as a newly started
    // window would. rows and players keep the values of the last run for the line printed below.
    Measure("first paint data (open, 30 days)", runs, [&] {
        const auto journal = Journal::Open(path, JournalAccess::Read);
        const std::vector<std::string> names = journal->Players();
        players = names.size();
        if (names.empty()) {
            return false;
        }
        const auto summary = ReadDiary(*journal, names.front(), first, last);
        rows = summary ? summary->Days.size() : 0;
        return summary.has_value();
    });
    std::printf("  %zu players, %zu days\n", players, rows);

    Measure("all days of one player", runs, [&] {
        const auto journal = Journal::Open(path, JournalAccess::Read);
        // No first day means no lower bound. Taking front() unchecked relies on the step above,
        // which has already ended the program if the journal has no players.
        const auto summary = ReadDiary(*journal, journal->Players().front(), std::nullopt, last);
        rows = summary ? summary->Days.size() : 0;
        return summary.has_value();
    });
    std::printf("  %zu days\n", rows);

    // This is the yardstick for the export below: the difference between the two times is roughly
    // what making and writing the CSV costs.
    Measure("reading every answer, no CSV", runs, [&] {
        const auto journal = Journal::Open(path, JournalAccess::Read);
        std::size_t count = 0;
        const bool read = journal->ForEachAnswer({}, [&count](const AnswerRecord&) { ++count; });
        return read && count > 0;
    });

    Measure("export of every answer to CSV", runs, [&] {
        const auto journal = Journal::Open(path, JournalAccess::Read);
        // Truncating makes each run write the file from its start, so its size afterwards is that
        // of one export and not of all runs together.
        std::ofstream out(csv, std::ios::binary | std::ios::trunc);
        return WriteAnswersCsv(*journal, {}, out) && static_cast<bool>(out);
    });
    std::printf("  %.1f MiB of CSV\n",
                static_cast<double>(std::filesystem::file_size(csv)) / 1048576.0);
    // The file has a fixed name in the shared temporary folder and can be large, so it is removed
    // once its size is printed.
    std::filesystem::remove(csv);
    return 0;
}
