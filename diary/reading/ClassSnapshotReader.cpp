// SPDX-License-Identifier: GPL-3.0-or-later
// One file of a class folder, read whole into tables of its own.
#include "diary/reading/ClassSnapshotReader.h"

#include "diary/reading/PrivateCopy.h"
#include "journal/Journal.h"
#include "journal/JournalFile.h"
#include "journal/Utf8Path.h"

#include <algorithm>
#include <limits>
#include <map>
#include <unordered_map>

namespace {

ClassFileProblem ProblemOf(const Journal& journal, const ClassFile& file) {
    if (journal.LacksLog()) {
        return ClassFileProblem::LacksLog;
    }
    switch (journal.State()) {
    case JournalState::NewerSchema:
        return ClassFileProblem::Newer;
    case JournalState::Damaged:
        // A damaged journal still starts as a database and is not another program's.
        return HasSqliteHeader(file.Path) &&
                       journal.Message().find("another program") == std::string::npos
                   ? ClassFileProblem::Damaged
                   : ClassFileProblem::NoJournal;
    default:
        return ClassFileProblem::Unreadable;
    }
}

// Gives each distinct string one index.
class Interner {
public:
    explicit Interner(std::vector<std::string>& table) : table_(table) {}
    std::uint32_t operator()(const std::string& text) {
        const auto [at, added] =
            index_.try_emplace(text, static_cast<std::uint32_t>(table_.size()));
        if (added) {
            table_.push_back(text);
        }
        return at->second;
    }

private:
    std::vector<std::string>& table_;
    std::unordered_map<std::string, std::uint32_t> index_;
};

// The run of each answer by its number. An answer is its run's player's; should one say
// otherwise, it gets a run of its own.
class RunFinder {
public:
    explicit RunFinder(std::vector<RunRecord>& runs) : runs_(runs) {
        for (std::size_t i = 0; i < runs_.size(); ++i) {
            index_.emplace(runs_[i].Id, static_cast<std::uint32_t>(i));
        }
    }

    // Nothing for an answer of no run: the trainer writes one only into a run it started.
    std::optional<std::uint32_t> operator()(const AnswerRecord& answer) {
        const auto run = index_.find(answer.Run);
        if (run == index_.end()) {
            return std::nullopt;
        }
        if (runs_[run->second].Player == answer.Player) {
            return run->second;
        }
        const auto [at, added] = otherPlayers_.try_emplace(
            {answer.Run, answer.Player}, static_cast<std::uint32_t>(runs_.size()));
        if (added) {
            RunRecord own = runs_[run->second];
            own.Player = answer.Player;
            runs_.push_back(own);
        }
        return at->second;
    }

private:
    std::vector<RunRecord>& runs_;
    std::unordered_map<std::int64_t, std::uint32_t> index_;
    std::map<std::pair<std::int64_t, std::string>, std::uint32_t> otherPlayers_;
};

ClassAnswer Compact(const AnswerRecord& answer) {
    ClassAnswer compact;
    compact.UtcMs = answer.Time.UtcMs;
    compact.OffsetSeconds = answer.Time.OffsetSeconds;
    compact.ThinkMs = static_cast<std::uint32_t>(
        std::clamp<std::int64_t>(answer.ThinkMs, 0, std::numeric_limits<std::uint32_t>::max()));
    compact.Language = answer.Language;
    compact.FirstOperand = static_cast<std::uint8_t>(answer.Asked.FirstOperand);
    compact.SecondMagnitude = static_cast<std::uint8_t>(answer.Asked.SecondMagnitude);
    compact.Addition = answer.Asked.Addition;
    compact.Outcome = answer.Outcome;
    compact.WrongBefore = static_cast<std::uint8_t>(answer.WrongBefore);
    return compact;
}

// The journal open and ready, read whole.
SnapshotRead ReadJournal(Journal& journal) {
    SnapshotRead read;
    read.Identity = journal.Identity();
    read.Runs = journal.Runs({});
    for (const RunRecord& run : read.Runs) {
        read.NewestUtcMs = std::max(read.NewestUtcMs, run.End.UtcMs);
    }
    RunFinder runOf(read.Runs);
    Interner texts(read.Texts);
    const bool answersRead = journal.ForEachStoredAnswer([&](const AnswerRecord& answer) {
        const std::optional<std::uint32_t> run = runOf(answer);
        if (!run) {
            return;
        }
        ClassAnswer& compact = read.Answers.emplace_back(Compact(answer));
        compact.Run = *run;
        compact.Typed = texts(answer.Typed);
        read.NewestUtcMs = std::max(read.NewestUtcMs, answer.Time.UtcMs);
    });
    if (!answersRead || journal.State() != JournalState::Ready) {
        SnapshotRead damaged;
        damaged.Problem = ClassFileProblem::Damaged;
        return damaged;
    }
    return read;
}

} // namespace

SnapshotRead ReadSnapshot(const ClassFile& file) {
    // A journal copied while its trainer still wrote keeps answers in the log beside it, which
    // an immutable reader never opens: it is read whole from a copy of the two. The copy's
    // folder outlives the journal read from it.
    std::optional<PrivateCopy> copy;
    if (HoldsALog(file.Path)) {
        copy.emplace(file.Path);
    }
    const bool copied = copy && !copy->File().empty();
    const bool missesLog = copy && !copied;
    const std::unique_ptr<Journal> journal =
        copied ? Journal::Open(Utf8FromPath(copy->File()), JournalAccess::Read)
               : Journal::Open(Utf8FromPath(file.Path), JournalAccess::Immutable);
    if (!journal || journal->State() != JournalState::Ready) {
        SnapshotRead read;
        // A live journal copied with its log may hold nothing yet outside the log.
        read.Problem = missesLog ? ClassFileProblem::LogBeside
                       : journal ? ProblemOf(*journal, file)
                                 : ClassFileProblem::Unreadable;
        return read;
    }
    SnapshotRead read = ReadJournal(*journal);
    if (missesLog && !read.Problem) {
        read.Problem = ClassFileProblem::LogBeside;
    }
    return read;
}
