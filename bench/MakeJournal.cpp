// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a journal of N answers for the benchmarks: two players over the ten years before now,
// in runs of forty answers, with the mix of outcomes a child gives. For a class folder the
// players, the days before now, the computer recorded in the runs and the random seed can be
// given.
//
//   make_journal FILE N [--players NAME,NAME...] [--days D] [--computer NAME] [--seed S]
#include "journal/Journal.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int AnswersPerRun = 40;
constexpr std::int64_t TenYearsMs = 3653LL * 24 * 3600 * 1000;

struct Player {
    std::string Name;
    LanguageId Language;
};

struct Options {
    std::vector<Player> Players{{"Аня", 3}, {"Boris", 1}};
    std::int64_t SpanMs = TenYearsMs;
    std::string Computer;
    std::uint64_t Seed = 17;
};

std::vector<Player> PlayersOf(const std::string& names) {
    std::vector<Player> players;
    std::size_t from = 0;
    while (from <= names.size()) {
        const std::size_t comma = std::min(names.find(',', from), names.size());
        if (comma > from) {
            players.push_back({names.substr(from, comma - from), 3});
        }
        from = comma + 1;
    }
    return players;
}

// The options after FILE N; false when one is not understood.
bool ReadOptions(int argc, char* argv[], Options& options) {
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--players") {
            options.Players = PlayersOf(value);
        } else if (name == "--days") {
            options.SpanMs = std::atoll(value.c_str()) * 24 * 3600 * 1000;
        } else if (name == "--computer") {
            options.Computer = value;
        } else if (name == "--seed") {
            options.Seed = std::strtoull(value.c_str(), nullptr, 10);
        } else {
            return false;
        }
    }
    return argc % 2 == 1 && !options.Players.empty() && options.SpanMs > 0;
}

class RunWriter {
public:
    explicit RunWriter(std::mt19937_64& random) : random_(random) {}

    // One exercise: a wrong try is followed by a right one or, at the second, by the result.
    void Exercise(AnswerRecord& answer, std::vector<AnswerRecord>& out) {
        // Only what the trainer asks: a subtraction never goes below zero.
        answer.Asked.FirstOperand = Pick(0, 19);
        answer.Asked.Addition = Pick(0, 1) == 1;
        answer.Asked.SecondMagnitude =
            Pick(0, answer.Asked.Addition ? 19 : answer.Asked.FirstOperand);
        answer.WrongBefore = 0;
        const int roll = Pick(0, 99);
        if (roll >= 85) {
            Add(answer, JournalOutcome::TryAgain, out);
            answer.WrongBefore = 1;
            Add(answer, roll >= 95 ? JournalOutcome::Reveal : JournalOutcome::Correct, out);
        } else {
            Add(answer, roll >= 83 ? JournalOutcome::NotUnderstood : JournalOutcome::Correct, out);
        }
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    void Add(AnswerRecord& answer, JournalOutcome outcome, std::vector<AnswerRecord>& out) {
        answer.ThinkMs = Pick(800, 15000);
        answer.Time.UtcMs += answer.ThinkMs + 700;
        answer.Outcome = outcome;
        answer.Typed = outcome == JournalOutcome::NotUnderstood ? "ПЯТЬЮ" : "ДВЕНАДЦАТЬ";
        out.push_back(answer);
    }

    std::mt19937_64& random_;
};

} // namespace

int main(int argc, char* argv[]) {
    Options options;
    if (argc < 3 || !ReadOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: make_journal FILE N [--players NAME,NAME...] [--days D] "
                             "[--computer NAME] [--seed S]\n");
        return 2;
    }
    const long long total = std::atoll(argv[2]);
    const auto journal = Journal::Open(argv[1], JournalAccess::Record);
    if (journal->State() != JournalState::Ready) {
        std::fprintf(stderr, "%s\n", journal->Message().c_str());
        return 1;
    }
    const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    const long long runs = (total + AnswersPerRun - 1) / AnswersPerRun;
    const std::int64_t step = runs > 0 ? options.SpanMs / runs : 0;
    std::mt19937_64 random(options.Seed);
    RunWriter writer(random);
    long long written = 0;
    for (long long r = 0; r < runs; ++r) {
        const Player& player =
            options.Players[static_cast<std::size_t>(r) % options.Players.size()];
        const Moment start{now - options.SpanMs + r * step, 10800};
        const auto run = journal->StartRun({start, player.Name, player.Language, options.Computer});
        if (!run) {
            std::fprintf(stderr, "%s\n", journal->Message().c_str());
            return 1;
        }
        AnswerRecord answer;
        answer.Run = *run;
        answer.Time = start;
        answer.Player = player.Name;
        answer.Language = player.Language;
        std::vector<AnswerRecord> batch;
        while (static_cast<long long>(batch.size()) <
               std::min<long long>(AnswersPerRun, total - written)) {
            writer.Exercise(answer, batch);
        }
        batch.resize(static_cast<std::size_t>(std::min<long long>(AnswersPerRun, total - written)));
        if (!journal->RecordAnswers(batch) || !journal->EndRun(*run, batch.back().Time)) {
            std::fprintf(stderr, "%s\n", journal->Message().c_str());
            return 1;
        }
        written += static_cast<long long>(batch.size());
    }
    std::printf("%lld answers in %lld runs written to %s\n", written, runs, argv[1]);
    return 0;
}
