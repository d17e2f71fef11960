// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/reading/ClassMerge.h"

#include "diary/reading/ClassRemovals.h"

#include "diary/figures/DayMath.h"
#include "journal/Utf8Path.h"

#include <algorithm>
#include <atomic>
#include <limits>
#include <numeric>
#include <thread>
#include <tuple>

namespace {

// What makes two answers of one identity the same answer, after their time.
auto SameAnswerKey(const ClassAnswer& a, std::uint32_t identity) {
    // The time leads the tuple, which the sort in SortAnswers relies on. Typed is compared as an
    // index, which works because Add has renumbered each file's texts into one table.
    return std::tuple(a.UtcMs, identity, a.Language, a.FirstOperand, a.SecondMagnitude, a.Addition,
                      a.Typed);
}

// Each index of the table in the order of its strings: new[old].
std::vector<std::uint32_t> SortTable(std::vector<std::string>& table) {
    // For the table c, a, b the order is 1, 2, 0, the sorted table a, b, c, and the result 2, 0,
    // 1: the old index 0 is now 2.
    std::vector<std::uint32_t> order(table.size());
    std::iota(order.begin(), order.end(), 0U);
    std::sort(order.begin(), order.end(),
              [&table](std::uint32_t a, std::uint32_t b) { return table[a] < table[b]; });
    std::vector<std::uint32_t> renumbered(table.size());
    std::vector<std::string> sorted;
    sorted.reserve(table.size());
    // The strings are moved only now, since the comparison above still read them from the old
    // table.
    for (std::size_t i = 0; i < order.size(); ++i) {
        renumbered[order[i]] = static_cast<std::uint32_t>(i);
        sorted.push_back(std::move(table[order[i]]));
    }
    table = std::move(sorted);
    return renumbered;
}

// Runs by player, then start, with each player's range; returns each run's new place.
std::vector<std::uint32_t> SortRuns(ClassData& data) {
    std::vector<std::uint32_t> order(data.Runs.size());
    std::iota(order.begin(), order.end(), 0U);
    // The old index comes last, so that runs of one player with the same start always fall in the
    // same order.
    std::sort(order.begin(), order.end(), [&data](std::uint32_t a, std::uint32_t b) {
        const ClassRun& left = data.Runs[a];
        const ClassRun& right = data.Runs[b];
        return std::tie(left.Player, left.Start.UtcMs, a) <
               std::tie(right.Player, right.Start.UtcMs, b);
    });
    std::vector<std::uint32_t> runPlace(order.size());
    std::vector<ClassRun> runs;
    runs.reserve(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        runPlace[order[i]] = static_cast<std::uint32_t>(i);
        runs.push_back(data.Runs[order[i]]);
    }
    data.Runs = std::move(runs);
    data.PlayerRuns.assign(data.Players.size(), {});
    // Each range is half open. Runs of the players 0, 0, 1 give player 0 the range 0 to 2 and
    // player 1 the range 2 to 3.
    for (std::size_t i = 0; i < data.Runs.size();) {
        const std::uint32_t player = data.Runs[i].Player;
        const std::size_t begin = i;
        while (i < data.Runs.size() && data.Runs[i].Player == player) {
            ++i;
        }
        data.PlayerRuns[player] = {begin, i};
    }
    return runPlace;
}

// Each file's answers go to their players, the file freed at once, so the class is held once
// and a little more.
void GatherAnswers(ClassData& data, std::vector<std::vector<ClassAnswer>>& files,
                   const std::vector<std::uint32_t>& runPlace) {
    // The first pass renumbers and counts, the second copies into room reserved to the exact size.
    // The renumbering must happen just once per answer, as runPlace takes only old places.
    std::vector<std::size_t> counts(data.Players.size());
    for (std::vector<ClassAnswer>& file : files) {
        for (ClassAnswer& answer : file) {
            answer.Run = runPlace[answer.Run];
            ++counts[data.Runs[answer.Run].Player];
        }
    }
    data.PlayerAnswers.resize(data.Players.size());
    for (std::size_t player = 0; player < counts.size(); ++player) {
        data.PlayerAnswers[player].reserve(counts[player]);
    }
    for (std::vector<ClassAnswer>& file : files) {
        for (const ClassAnswer& answer : file) {
            data.PlayerAnswers[data.Runs[answer.Run].Player].push_back(answer);
        }
        // Swapping with an empty vector gives the memory back now; clear() would keep the
        // capacity.
        std::vector<ClassAnswer>().swap(file);
    }
    files.clear();
}

// One player's answers in order of time, each answer that copies of one journal share once.
void SortAnswers(const ClassData& data, std::vector<ClassAnswer>& answers) {
    // The identity is part of the key, so equal answers given at the same millisecond in two
    // different journals both stay.
    const auto key = [&data](const ClassAnswer& answer) {
        return SameAnswerKey(answer, data.Runs[answer.Run].Identity);
    };
    // Then by every other value, so that of one answer given differently by two copies the
    // same one is kept whatever order the copies came in.
    const auto rest = [](const ClassAnswer& answer) {
        return std::tuple(answer.Outcome, answer.WrongBefore, answer.ThinkMs, answer.OffsetSeconds,
                          answer.Run);
    };
    std::sort(answers.begin(), answers.end(),
              [&key, &rest](const ClassAnswer& a, const ClassAnswer& b) {
                  // Times mostly differ, so comparing them first spares the lookup of both runs.
                  // The order is the same as that of the whole key.
                  if (a.UtcMs != b.UtcMs) {
                      return a.UtcMs < b.UtcMs;
                  }
                  const auto left = key(a);
                  const auto right = key(b);
                  return left != right ? left < right : rest(a) < rest(b);
              });
    // Unique drops only neighbours, so it needs the sort before it. It keeps the first of each
    // group, the smallest by the remaining values.
    const auto end = std::unique(answers.begin(), answers.end(),
                                 [&key](const ClassAnswer& a, const ClassAnswer& b) {
                                     return a.UtcMs == b.UtcMs && key(a) == key(b);
                                 });
    if (end != answers.end()) {
        answers.erase(end, answers.end());
        answers.shrink_to_fit();
    }
}

// Each player's index is taken from the counter by one thread alone, so no two threads touch the
// same vector, and the runs are only read meanwhile.
void SortEveryPlayersAnswers(ClassData& data, int threads) {
    std::atomic<std::size_t> next{0};
    const auto work = [&data, &next] {
        for (std::size_t player = next++; player < data.PlayerAnswers.size(); player = next++) {
            SortAnswers(data, data.PlayerAnswers[player]);
        }
    };
    std::vector<std::jthread> workers;
    // The calling thread works too: 4 threads and 2 players start one worker, and a single thread
    // starts none.
    for (int i = 1; i < std::min<int>(threads, static_cast<int>(data.Players.size())); ++i) {
        workers.emplace_back(work);
    }
    work();
}

} // namespace

std::size_t ClassMerger::RunKeyHash::operator()(const RunKey& key) const {
    // The hash only spreads the keys over buckets; a collision costs a comparison and does not
    // join two runs.
    const std::hash<std::int64_t> hash;
    return hash(key.Id) ^ (hash(key.StartUtcMs) * 31U) ^ (std::size_t{key.Identity} << 20U) ^
           (std::size_t{key.Player} << 40U);
}

std::uint32_t ClassMerger::Intern(std::unordered_map<std::string, std::uint32_t>& index,
                                  std::vector<std::string>& table, const std::string& text) {
    // The table's size before the insertion is the index the new text is about to get, so map and
    // table must grow together.
    const auto [at, added] = index.try_emplace(text, static_cast<std::uint32_t>(table.size()));
    if (added) {
        table.push_back(text);
    }
    return at->second;
}

std::uint32_t ClassMerger::IdentityOf(const std::optional<std::string>& identity) {
    if (!identity) {
        return identityCount_++; // a journal of its own: merged with nothing
    }
    // Known and unknown identities draw from one counter, so a journal without an identity cannot
    // share a number with another.
    const auto [at, added] = identities_.try_emplace(*identity, identityCount_);
    if (added) {
        ++identityCount_;
    }
    return at->second;
}

std::uint32_t ClassMerger::MergeRun(const RunRecord& run, std::uint32_t identity,
                                    const std::string& fileComputer, std::int64_t newestUtcMs) {
    const std::uint32_t player = Intern(players_, data_.Players, run.Player);
    // Copies of a run are joined only when journal, player, id and start all agree. The stored
    // index is the place the new run takes at the end of Runs.
    const auto [at, added] = runs_.try_emplace(RunKey{identity, player, run.Id, run.Start.UtcMs},
                                               static_cast<std::uint32_t>(data_.Runs.size()));
    const std::string& computer = run.Computer.empty() ? fileComputer : run.Computer;
    if (added) {
        ClassRun& merged = data_.Runs.emplace_back();
        merged.Start = run.Start;
        merged.End = run.End;
        merged.Player = player;
        merged.Computer = Intern(computers_, data_.Computers, computer);
        merged.Identity = identity;
        // Kept in step with Runs, one entry per run: the newest answer's time in the copy that
        // named the computer.
        runComputerAge_.push_back(newestUtcMs);
        return at->second;
    }
    ClassRun& merged = data_.Runs[at->second];
    if (run.End.UtcMs > merged.End.UtcMs) {
        merged.End = run.End; // a later copy saw more of the run
    }
    // The copy with the newest answer names the computer; on a tie the one added earlier keeps its
    // say.
    if (newestUtcMs > runComputerAge_[at->second]) {
        merged.Computer = Intern(computers_, data_.Computers, computer);
        runComputerAge_[at->second] = newestUtcMs;
    }
    return at->second;
}

void ClassMerger::Add(std::size_t fileIndex, const ClassFile& file, SnapshotRead read) {
    // The problem is recorded either way; ShownDespite decides whether the file's answers count as
    // well.
    if (read.Problem) {
        problems_.emplace_back(fileIndex, ClassProblem{*read.Problem, file.Name,
                                                       file.NamesComputer ? file.Computer : "",
                                                       read.NewestUtcMs, read.SkippedRows});
        if (!ShownDespite(*read.Problem)) {
            return;
        }
    }
    // Comes before any name or text of the file enters the shared tables, from which nothing is
    // taken out again.
    LeaveOutRemoved(read, removals_);
    const std::uint32_t identity = IdentityOf(read.Identity);
    shown_.push_back({fileIndex, read.NewestUtcMs, identity, std::move(read.AppliedRemovals)});
    // Maps the file's own text numbers to the class's. If the class holds only "12" and the file
    // has "7" and "12", this becomes 1, 0.
    std::vector<std::uint32_t> texts;
    texts.reserve(read.Texts.size());
    for (const std::string& text : read.Texts) {
        texts.push_back(Intern(texts_, data_.Texts, text));
    }
    std::vector<std::uint32_t> runs;
    runs.reserve(read.Runs.size());
    for (const RunRecord& run : read.Runs) {
        runs.push_back(MergeRun(run, identity, file.Computer, read.NewestUtcMs));
    }
    // Every answer's Typed and Run must be valid indexes into this file's Texts and Runs. Run now
    // points into the unsorted Runs; GatherAnswers moves it to the sorted place.
    for (ClassAnswer& answer : read.Answers) {
        answer.Typed = texts[answer.Typed];
        answer.Run = runs[answer.Run];
    }
    pending_.push_back(std::move(read.Answers));
}

// Uses the merger up, since the collected data is moved out; no file can be added afterwards.
ClassData ClassMerger::Finish(const std::vector<ClassFile>& files, int threads) && {
    ClassData data = std::move(data_);
    const std::vector<std::uint32_t> players = SortTable(data.Players);
    // Must precede SortRuns, which orders by player number and so by name only once the numbers
    // follow the sorted table.
    for (ClassRun& run : data.Runs) {
        run.Player = players[run.Player];
    }
    // SortRuns finishes before GatherAnswers starts, so the answers meet runs already in their
    // final places.
    GatherAnswers(data, pending_, SortRuns(data));
    SortEveryPlayersAnswers(data, threads);
    TellStale(files);
    // Stale notes were added last, so this brings them back to their files' places. A file with
    // both keeps its reading problem ahead of the stale note.
    std::stable_sort(problems_.begin(), problems_.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (auto& [file, problem] : problems_) {
        data.Problems.push_back(std::move(problem));
    }
    for (const ClassFile& file : files) {
        data.Files.push_back(Utf8FromPath(file.Path));
    }
    std::vector<std::uint32_t> identities;
    for (const Shown& shown : shown_) {
        identities.push_back(shown.Identity);
    }
    std::sort(identities.begin(), identities.end());
    data.JournalsShown =
        static_cast<int>(std::unique(identities.begin(), identities.end()) - identities.begin());
    // Five files shown from three journals give JournalsShown 3 and CopiesCountedOnce 2.
    data.CopiesCountedOnce = static_cast<int>(shown_.size()) - data.JournalsShown;
    data.Removals = RemovalProgress(data.JournalsShown);
    return data;
}

// A journal counts once any copy of it records the request.
std::vector<ClassRemoval> ClassMerger::RemovalProgress(int journals) const {
    // Works on a copy, so the requests held by the merger keep their own figures.
    std::vector<ClassRemoval> removals = removals_;
    for (ClassRemoval& removal : removals) {
        std::vector<std::uint32_t> applied;
        for (const Shown& shown : shown_) {
            if (std::find(shown.Applied.begin(), shown.Applied.end(), removal.Request) !=
                shown.Applied.end()) {
                applied.push_back(shown.Identity);
            }
        }
        std::sort(applied.begin(), applied.end());
        // Two copies of one journal that both record the request share an identity and add 1, so
        // AppliedOn cannot exceed Computers.
        removal.AppliedOn =
            static_cast<int>(std::unique(applied.begin(), applied.end()) - applied.begin());
        removal.Computers = journals;
    }
    return removals;
}

void ClassMerger::TellStale(const std::vector<ClassFile>& files) {
    // The newest entry is taken from the files shown, not from the clock, so a folder left alone
    // for a year does not turn stale as a whole.
    std::int64_t newest = std::numeric_limits<std::int64_t>::min();
    for (const Shown& shown : shown_) {
        newest = std::max(newest, shown.NewestUtcMs);
    }
    for (const Shown& shown : shown_) {
        // A journal without answers has no age to tell.
        if (shown.NewestUtcMs != 0 && newest - shown.NewestUtcMs > StaleDays * DayMs) {
            const ClassFile& file = files[shown.File];
            problems_.emplace_back(shown.File, ClassProblem{ClassFileProblem::Stale, file.Name,
                                                            file.NamesComputer ? file.Computer : "",
                                                            shown.NewestUtcMs});
        }
    }
}

// Builds a new record for each call; FillRecord serves a loop that reuses one.
AnswerRecord ToRecord(const ClassData& data, const ClassAnswer& answer) {
    AnswerRecord record;
    FillRecord(data, answer, record);
    return record;
}

void FillRecord(const ClassData& data, const ClassAnswer& answer, AnswerRecord& record) {
    record.Run = answer.Run;
    record.Time = {answer.UtcMs, answer.OffsetSeconds};
    // The player is found through the answer's run, so the answer and data must come from the same
    // finished merge. Assigning into the record's string lets its memory be reused.
    record.Player.assign(data.Players[data.Runs[answer.Run].Player]);
    record.Language = answer.Language;
    record.Asked = {answer.FirstOperand, answer.SecondMagnitude, answer.Addition};
    record.Typed.assign(data.Texts[answer.Typed]);
    record.ThinkMs = answer.ThinkMs;
    record.Outcome = answer.Outcome;
    record.WrongBefore = answer.WrongBefore;
}

// Fills only start, end and player; the id and the computer keep their defaults.
RunRecord ToRecord(const ClassData& data, const ClassRun& run) {
    RunRecord record;
    record.Start = run.Start;
    record.End = run.End;
    record.Player = data.Players[run.Player];
    return record;
}
