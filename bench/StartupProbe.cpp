// SPDX-License-Identifier: GPL-3.0-or-later
// Times the start-up of two programs under one X display, alternating their runs, and prints the
// medians of the time to the first paint and of the peak resident memory, with their ratios.
// Usage: startup_probe [--runs N] [--warmup N] [--settle MS] PROGRAM YARDSTICK
#include "bench/FirstPaintWatch.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Parses the command line into two programs and the run counts, then starts each program in turn
// through one shared FirstPaintWatch. RunOnce wraps a single measurement in a temporary folder and
// turns a missing paint into an exception. Warm-up results are dropped; measured ones go into two
// parallel pairs of lists, where index 0 is the program under test and index 1 the yardstick. The
// medians of those lists give the closing ratios. Any exception ends the whole probe with exit
// code 1, without medians.
struct Options {
    int Runs = 11;
    int Warmup = 1;
    std::chrono::milliseconds Settle{500};
    std::vector<std::string> Programs;
};

Options Parse(int argc, char* argv[]) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--runs" && hasValue) {
            // The increment consumes the value, so the loop does not take it for a program.
            options.Runs = std::atoi(argv[++i]);
        } else if (arg == "--warmup" && hasValue) {
            options.Warmup = std::atoi(argv[++i]);
        } else if (arg == "--settle" && hasValue) {
            options.Settle = std::chrono::milliseconds(std::atoi(argv[++i]));
        } else {
            options.Programs.emplace_back(arg);
        }
    }
    // At least one run is required because Median needs a value. Text that is not a number reads
    // as 0 and is refused here for the runs, while a warm-up of 0 just skips that loop.
    if (options.Programs.size() != 2 || options.Runs < 1) {
        throw std::runtime_error(
            "usage: startup_probe [--runs N] [--warmup N] [--settle MS] PROGRAM YARDSTICK");
    }
    return options;
}

// Takes a copy, so the caller's list keeps its run order. The list must not be empty. Eleven
// values give the one at index 5; 1, 2, 3 and 10 give (2 + 3) / 2 = 2.5.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Each run gets an empty configuration folder of its own, so no earlier run's settings count.
StartupFigures RunOnce(FirstPaintWatch& watch, const std::string& program,
                       std::chrono::milliseconds settle) {
    std::string configHome = (std::filesystem::temp_directory_path() / "startup-probe-XXXXXX");
    // mkdtemp replaces the X's in place, so configHome holds the real folder name from here on.
    if (mkdtemp(configHome.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    const auto figures = watch.Measure(program, configHome, settle, std::chrono::seconds(30));
    // Looked at only after Measure has ended the program, and before the folder is removed.
    // Warm-up runs can print this note too.
    if (!std::filesystem::is_empty(configHome)) {
        std::printf("  note: %s wrote into its configuration folder\n", program.c_str());
    }
    std::filesystem::remove_all(configHome);
    // Checked after the removal, so a program that paints nothing does not leave its folder
    // behind.
    if (!figures) {
        throw std::runtime_error(program + " painted nothing within 30 s");
    }
    return *figures;
}

std::string Name(const std::string& program) {
    return std::filesystem::path(program).filename().string();
}

} // namespace

int main(int argc, char* argv[]) {
    try {
        const Options options = Parse(argc, argv);
        FirstPaintWatch watch;
        // These runs bring the programs and their libraries into the system's file cache, so the
        // first measured run is not slowed by reading them from disk.
        for (int i = 0; i < options.Warmup; ++i) {
            for (const auto& program : options.Programs) {
                RunOnce(watch, program, options.Settle);
            }
        }
        std::vector<double> paintMs[2];
        std::vector<double> peakMiB[2];
        for (int run = 1; run <= options.Runs; ++run) {
            // Alternating the programs within a run spreads a slow change in the machine's load
            // over both, instead of charging it to one.
            for (size_t p = 0; p < 2; ++p) {
                const StartupFigures f = RunOnce(watch, options.Programs[p], options.Settle);
                paintMs[p].push_back(
                    std::chrono::duration<double, std::milli>(f.FirstPaint).count());
                // KiB to MiB: 51200 KiB becomes 50.0.
                peakMiB[p].push_back(static_cast<double>(f.PeakResidentKiB) / 1024.0);
                std::printf("run %2d  %-12s first paint %7.1f ms  peak RSS %6.1f MiB"
                            "  (first drawing %dx%d of %dx%d)\n",
                            run, Name(options.Programs[p]).c_str(), paintMs[p].back(),
                            peakMiB[p].back(), f.PaintedWidth, f.PaintedHeight, f.WindowWidth,
                            f.WindowHeight);
            }
        }
        const std::string subject = Name(options.Programs[0]);
        const std::string yardstick = Name(options.Programs[1]);
        const double paint[2] = {Median(paintMs[0]), Median(paintMs[1])};
        const double peak[2] = {Median(peakMiB[0]), Median(peakMiB[1])};
        std::printf("\nmedians over %d alternating runs each\n", options.Runs);
        // The ratio is the subject's median over the yardstick's, so 150 ms against 120 ms gives
        // 1.25 and lower is better. The target is only printed; missing it does not change the
        // exit code.
        std::printf("start-up to first paint: %s %.1f ms, %s %.1f ms, ratio %.2f (target 1.25)\n",
                    subject.c_str(), paint[0], yardstick.c_str(), paint[1], paint[0] / paint[1]);
        std::printf("peak resident memory:    %s %.1f MiB, %s %.1f MiB, ratio %.2f (target 1.15)\n",
                    subject.c_str(), peak[0], yardstick.c_str(), peak[1], peak[0] / peak[1]);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "startup_probe: %s\n", error.what());
        return 1;
    }
}
