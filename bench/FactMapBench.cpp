// SPDX-License-Identifier: GPL-3.0-or-later
// The knowledge map over large answers: one player's map, counts and weekly chart from a
// journal, and a class's map from a class folder as the class view holds it. Prints the median
// time of several runs and the peak memory of each step.
//
//   fact_map_bench --journal JOURNAL [RUNS]
//   fact_map_bench --class FOLDER [RUNS]
#include "diary/facts/ClassFacts.h"
#include "diary/facts/FactSources.h"
#include "diary/facts/FactWatch.h"
#include "diary/reading/ClassFolder.h"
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

#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Gives the highest resident memory since the last ResetPeak, in MiB. The kernel's figure is in
// kB, so 51200 becomes 50.0; without the VmHWM line the result is 0.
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

// Lowers the kernel's recorded peak to what is resident at this moment. Data held from earlier
// steps therefore stays in every later figure.
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Each run's preparation is not timed.
void Measure(const char* name, int runs, const std::function<bool()>& step,
             const std::function<void()>& prepare = {}) {
    std::vector<double> times;
    double peak = 0;
    for (int i = 0; i < runs; ++i) {
        // Preparation comes before the peak is reset and the clock started, so neither its time
        // nor its passing use of memory is counted.
        if (prepare) {
            prepare();
        }
        ResetPeak();
        const auto start = Clock::now();
        if (!step()) {
            std::fprintf(stderr, "%s failed\n", name);
            std::exit(1);
        }
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        peak = std::max(peak, PeakMiB());
    }
    // One sort serves all three figures: the front is the minimum, the back the maximum and the
    // middle the median, which for 5 runs is index 2.
    std::sort(times.begin(), times.end());
    std::printf("%-40s median %8.1f ms (min %.1f, max %.1f) of %d runs, peak memory %.1f MiB\n",
                name, times[times.size() / 2], times.front(), times.back(), runs, peak);
}

LocalDay Today() {
    const std::int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
    return LocalDayOf({ms, 10800});
}

// The last pair compares the facts known within the limit of 20 with the number of facts that
// limit holds, while the four counts before it take in the whole map.
void PrintStates(const FactMap& map) {
    std::printf(
        "  знает %d, учит %d, ошибка %d, не встречался %d; знает %d of %d at the limit 20\n",
        map.Count(FactState::Fluent), map.Count(FactState::Learning),
        map.Count(FactState::NeedsWork), map.Count(FactState::NeverAsked),
        map.Count(FactState::Fluent, 20), FactsAtLimit(20));
}

// What the tab works out of a watch: the map, known at the limit a week ago, and a year's weeks.
bool TabFigures(const FactWatch& watch, LocalDay today) {
    // The counts are summed so that every call's result is used. The sum itself decides nothing;
    // the step fails when the map is empty.
    const FactMap map = watch.Map();
    int known = watch.FluentAtEnd(DayOfNumber(DayNumber(today) - 7)).AtLimit;
    // Both ends are included, so 364 days in steps of 7 give 53 week ends, the last of them today.
    for (std::int64_t day = DayNumber(today) - 364; day <= DayNumber(today); day += 7) {
        known += watch.FluentAtEnd(DayOfNumber(day)).All;
    }
    return known >= 0 && !map.Empty();
}

// The tab kept open while the trainer plays: the first reading takes every answer, a refresh
// only those recorded since. A copy of the journal takes the new answers.
void MeasureWatch(const std::string& path, const std::string& player, LocalDay today, int runs) {
    // The plain map and the watch are given the same options. Otherwise the comparisons below
    // could differ for reasons that have nothing to do with how the answers were read.
    const FactOptions options{DefaultQuickSeconds, std::nullopt, today};
    const std::optional<FactMap> plain = MapFacts(
        AnswersOf(*Journal::Open(path, JournalAccess::Read), AnswerFilter{player}), options);
    // The process number keeps two benches running at once from writing into the same copy.
    const std::filesystem::path copy =
        std::filesystem::temp_directory_path() / ("fact-watch-" + std::to_string(getpid()));
    std::filesystem::copy_file(path, copy);
    {
        // The block closes the reader and the writer, and ends the watch, before the copy's files
        // are removed.
        const auto reader = Journal::Open(copy.string(), JournalAccess::Read);
        std::optional<FactWatch> watch;
        Measure("the tab's first reading (lean, kept)", runs, [&] {
            // A new watch for each run forgets what the last one read, so every run takes all the
            // answers. The watch of the last run is kept and is the one refreshed below.
            watch.emplace(player, options, 20);
            return watch->Read(*reader) && TabFigures(*watch, today);
        });
        // A difference is only reported as NO and the bench goes on, so this line has to be read
        // along with the times.
        std::printf("  the same map as read plainly: %s\n",
                    plain && watch->Map() == *plain ? "yes" : "NO");
        // The watch has already read everything and nobody has written to the copy yet, so this
        // shows what a refresh costs by itself. It must come before recordSome first runs.
        Measure("the tab's refresh, nothing new", runs,
                [&] { return watch->Read(*reader) && TabFigures(*watch, today); });
        const auto writer = Journal::Open(copy.string(), JournalAccess::Record);
        // This moment is read once and then carried on by recordSome through all its calls, so
        // each new answer is later than the ones recorded before it. A batch of 100 answers at
        // 3000 ms each moves it on by 5 minutes.
        std::int64_t utcMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
        const auto recordSome = [&] {
            const std::optional<std::int64_t> run =
                writer->StartRun({{utcMs, 10800}, player, 1, "bench"});
            AnswerRecord right;
            right.Run = run.value_or(0);
            right.Player = player;
            right.Language = 1;
            right.Typed = std::to_string(7);
            right.ThinkMs = 2500;
            right.Outcome = JournalOutcome::Correct;
            std::vector<AnswerRecord> answers(100, right);
            for (std::size_t i = 0; i < answers.size(); ++i) {
                answers[i].Time = {utcMs += 3000, 10800};
                // The remainder and the quotient spread the batch over 100 different questions,
                // the first number from 0 to 19 and the second from 0 to 4: answer 47 asks 7 and
                // 2.
                answers[i].Asked = {static_cast<int>(i % 20), static_cast<int>(i / 20), true};
            }
            // The batch is handed over in one call, which keeps the untimed preparation short.
            writer->RecordAnswers(answers);
        };
        // recordSome is passed as the preparation, so each run finds 100 answers of its own to
        // read and does not pay for recording them.
        Measure(
            "the tab's refresh, 100 answers since", runs,
            [&] { return watch->Read(*reader) && TabFigures(*watch, today); }, recordSome);
        // If the watch took up just the new answers, the number is 100. The note after it tells
        // when it had to start over, in which case the time above is that of a full reading.
        std::printf("  the last refresh read %lld answers%s\n",
                    static_cast<long long>(watch->AnswersLastRead()),
                    watch->ReadAnew() ? ", all anew" : "");
        // The reference has to be read again, since the map taken at the start lacks the answers
        // recorded meanwhile. It comes from the copy, as the original journal never gets them.
        const std::optional<FactMap> plainAfter =
            MapFacts(AnswersOf(*reader, AnswerFilter{player}), options);
        std::printf("  the same map as read plainly after them: %s\n",
                    plainAfter && watch->Map() == *plainAfter ? "yes" : "NO");
    }
    std::filesystem::remove(copy);
    // SQLite can keep these two files beside a database in write-ahead mode. Removing a file that
    // is not there is no error for std::filesystem::remove, so it does not matter whether they
    // were left behind.
    std::filesystem::remove(copy.string() + "-wal");
    std::filesystem::remove(copy.string() + "-shm");
}

void MeasureJournal(const std::string& path, int runs) {
    std::printf("journal %s: %.1f MiB\n", path.c_str(),
                static_cast<double>(std::filesystem::file_size(path)) / 1048576.0);
    const auto journal = Journal::Open(path, JournalAccess::Read);
    const std::vector<std::string> players = journal->Players();
    if (players.empty()) {
        std::fprintf(stderr, "no players\n");
        std::exit(1);
    }
    // The player with the most answers.
    AnswerFilter filter;
    std::size_t most = 0;
    for (const std::string& player : players) {
        std::size_t count = 0;
        // Counting means reading each player's answers once, outside any measured step. On a tie
        // the earlier player stays, because only a greater count replaces it.
        journal->ForEachAnswer({player}, [&count](const AnswerRecord&) { ++count; });
        if (count > most) {
            most = count;
            filter.Player = player;
        }
    }
    std::printf("  %zu players; the map of the one with %zu answers\n", players.size(), most);
    const LocalDay today = Today();
    FactMap map;
    // Reading without working anything out is the base for the steps below; what they take beyond
    // it is the cost of the figures. The count must match the one found above, so the step fails
    // if the journal changes meanwhile.
    Measure("reading the player's answers, no map", runs, [&] {
        std::size_t count = 0;
        return journal->ForEachAnswer(filter, [&count](const AnswerRecord&) { ++count; }) &&
               count == most;
    });
    // The map of the last run is kept outside the step, because PrintStates shows it afterwards.
    Measure("the map", runs, [&] {
        const std::optional<FactMap> read = MapFacts(AnswersOf(*journal, filter), FactOptions{});
        map = read.value_or(FactMap{});
        return read.has_value();
    });
    PrintStates(map);
    // This step and the next each read the answers for themselves. The step after them gets both
    // kinds of figures from a single reading, so its time is to be set against the sum of these
    // two.
    Measure("known at the limit, change in the week", runs, [&] {
        return CountFluentAtLimit(AnswersOf(*journal, filter), today, 20, FactOptions{})
            .has_value();
    });
    Measure("known at each week's end, a year", runs, [&] {
        return FluentByWeek(AnswersOf(*journal, filter), DayOfNumber(DayNumber(today) - 364), today,
                            FactOptions{})
            .has_value();
    });
    Measure("the tab's work, one pass (a year's weeks)", runs, [&] {
        return ReadFactOverview(AnswersOf(*journal, filter), today, 20,
                                DayOfNumber(DayNumber(today) - 364), today, FactOptions{})
            .has_value();
    });
    MeasureWatch(path, *filter.Player, today, runs);
    // What the map itself costs, the answers read beforehand.
    const std::vector<AnswerRecord> held = journal->Answers(filter);
    Measure("the map of held answers", runs,
            [&] { return MapFacts(AnswersOf(held), FactOptions{}).has_value(); });
    Measure("the tab's work of held answers", runs, [&] {
        return ReadFactOverview(AnswersOf(held), today, 20, DayOfNumber(DayNumber(today) - 364),
                                today, FactOptions{})
            .has_value();
    });
}

void MeasureClass(const std::filesystem::path& folder, int runs) {
    // The folder is loaded once and outside the measured step, so the time below is that of the
    // map alone. The peak still includes the loaded answers, which stay in memory.
    ClassProgress progress;
    const ClassLoad load = LoadClassFolder(folder, ClassReadThreads(), progress, {});
    if (!load.Data) {
        std::fprintf(stderr, "the folder cannot be read: %s\n", load.Error.c_str());
        std::exit(1);
    }
    std::size_t answers = 0;
    for (const auto& own : load.Data->PlayerAnswers) {
        answers += own.size();
    }
    std::printf("%d journals, %zu answers after merging, %zu children\n", load.Data->JournalsShown,
                answers, load.Data->Players.size());
    ClassFacts facts;
    Measure("the class's map, held answers", runs, [&] {
        facts = MapClassFacts(*load.Data, FactOptions{});
        // Every child of the class must appear in the result, or the step counts as failed.
        return facts.Players.size() == load.Data->Players.size();
    });
    const std::vector<int> hardest = HardestFacts(facts.Cells);
    std::printf("  hardest:");
    for (const int index : hardest) {
        // The same index names the cell and, through FactAt, the fact, so the cells have to stay
        // in the order in which facts are numbered.
        const ClassFactCell& cell = facts.Cells[static_cast<std::size_t>(index)];
        std::printf(" %s (%d/%d, %d ошибка);", FactText(FactAt(index)).c_str(), cell.Fluent,
                    cell.Met, cell.NeedsWork);
    }
    std::printf("\n");
}

} // namespace

int main(int argc, char* argv[]) {
    // The count is tested first, so argv[1] is read only when it exists, and both modes can rely
    // on argv[2].
    if (argc < 3 || (std::string(argv[1]) != "--journal" && std::string(argv[1]) != "--class")) {
        std::fprintf(stderr, "usage: fact_map_bench --journal JOURNAL [RUNS]\n"
                             "       fact_map_bench --class FOLDER [RUNS]\n");
        return 2;
    }
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    if (std::string(argv[1]) == "--journal") {
        MeasureJournal(argv[2], runs);
    } else {
        MeasureClass(argv[2], runs);
    }
    return 0;
}
