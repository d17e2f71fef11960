// SPDX-License-Identifier: GPL-3.0-or-later
// A journal's tables read whole, each in its own order: no index is needed, none is trusted.
#include "diary/reading/ClassTables.h"

#include "diary/reading/ClassConnection.h"
#include "diary/reading/ClassLimits.h"
#include "journal/RowCheck.h"
#include "journal/Statement.h"

#include <sqlite3.h>

#include <algorithm>
#include <limits>
#include <map>
#include <string_view>
#include <unordered_map>

namespace {

// The transparent hash, together with equal_to<>, lets find take a string_view without building a
// string first.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};

// Gives each distinct string one index, looked up without a copy.
class Interner {
public:
    explicit Interner(std::vector<std::string>& table) : table_(table) {}
    // Indexes follow first appearance: "7", "12", "7" give 0, 1, 0. Only a new text is copied,
    // once into the table and once as the key, so the view need not outlive the call.
    std::uint32_t operator()(std::string_view text) {
        if (const auto at = index_.find(text); at != index_.end()) {
            return at->second;
        }
        const auto index = static_cast<std::uint32_t>(table_.size());
        table_.emplace_back(text);
        index_.emplace(std::string(text), index);
        return index;
    }

private:
    std::vector<std::string>& table_;
    std::unordered_map<std::string, std::uint32_t, TextHash, std::equal_to<>> index_;
};

} // namespace

ClassFileProblem ProblemOfFailure(const ClassConnection& connection, int result) {
    // Extended result codes keep the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779,
    // and 779 & 0xff is 11, SQLITE_CORRUPT.
    switch (result & 0xff) {
    case SQLITE_INTERRUPT:
        // Running out of the time budget and being asked to stop both end a statement with this
        // code; only the connection can tell them apart.
        return connection.OutOfTime() ? ClassFileProblem::TooSlow : ClassFileProblem::Unreadable;
    case SQLITE_TOOBIG:
        return ClassFileProblem::TooLarge;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return ClassFileProblem::Damaged;
    case SQLITE_NOMEM:
        return ClassFileProblem::TooLarge;
    default:
        return ClassFileProblem::Unreadable;
    }
}

namespace {

bool Within(std::int64_t length, int longest) {
    return length >= 0 && length <= longest;
}

// The rows of each table, by the numbers the file gives them.
class TableReader {
public:
    // The flags say which tables and columns the version has, so that no statement names one the
    // file lacks. The parts share names_ and runs_: Players must run before Runs, Runs before
    // Answers, and EndOpenRuns after all three.
    TableReader(ClassConnection& connection, int version, SnapshotRead& read)
        : db_(connection.Db()), stepTwo_(version >= 2), stepThree_(version >= 3), read_(read) {}

    int AppliedRemovals() {
        if (!stepThree_) {
            return SQLITE_OK;
        }
        Statement select(db_, "SELECT request, length(request) FROM applied_removals");
        int rc = 0;
        while ((rc = select.Step()) == SQLITE_ROW) {
            if (select.IsNull(0) || !Within(select.Int(1), LongestNameCharacters)) {
                // A row that does not fit is counted and passed over, so one odd row does not cost
                // the rest of the file.
                ++read_.SkippedRows;
                continue;
            }
            read_.AppliedRemovals.push_back(select.Text(0));
        }
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    int Identity() {
        if (!stepTwo_) {
            return SQLITE_OK;
        }
        Statement select(db_, "SELECT id, length(id) FROM identity WHERE one = 1");
        const int rc = select.Step();
        // 32 hex digits; another is nobody's identity, and the file merges with no other.
        if (rc == SQLITE_ROW && !select.IsNull(0) && select.Int(1) == 32) {
            read_.Identity = select.Text(0);
        }
        // Having no identity row is no failure: Identity stays unset and reading goes on.
        return rc == SQLITE_ROW ? SQLITE_OK : rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    int Players() {
        Statement select(db_, "SELECT id, name, length(name) FROM players");
        int rc = 0;
        while ((rc = select.Step()) == SQLITE_ROW) {
            if (!select.IsInteger(0) || select.IsNull(1) ||
                !Within(select.Int(2), LongestNameCharacters)) {
                ++read_.SkippedRows;
                continue;
            }
            // Only accepted players get in here. Runs and Answers look their players up in this
            // map, so the rows of a player skipped above are skipped and counted as well.
            names_.emplace(select.Int(0), select.Text(1));
        }
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    int Runs() {
        // Version 1 has no computer column. A literal takes its place in the statement, so columns
        // 6 and 7 mean the same in every version.
        const char* const computer = stepTwo_ ? "computer" : "''";
        Statement select(db_, std::string("SELECT id, start_utc_ms, start_offset_s, player, "
                                          "end_utc_ms, end_offset_s, ") +
                                  computer + ", length(" + computer + ") FROM runs");
        int rc = 0;
        while ((rc = select.Step()) == SQLITE_ROW) {
            // names_.end() stands both for a player that is no integer and for one that is
            // unknown, so a single check below covers the two.
            const auto player = select.IsInteger(3) ? names_.find(select.Int(3)) : names_.end();
            if (!IsTrainerRunRow(select) || player == names_.end() ||
                !Within(select.Int(7), LongestComputerCharacters)) {
                ++read_.SkippedRows;
                continue;
            }
            RunRecord& run = read_.Runs.emplace_back();
            run.Id = select.Int(0);
            run.Start = {select.Int(1), static_cast<std::int32_t>(select.Int(2))};
            run.Player = player->second;
            run.Computer = select.Text(6);
            const bool ended = !select.IsNull(4);
            // For a run without an end this is provisional: EndOpenRuns moves it to the last
            // answer if there is one.
            run.End =
                ended ? Moment{select.Int(4), static_cast<std::int32_t>(select.Int(5))} : run.Start;
            // The file's id and the place in Runs are different numbers: if ids 5, 9 and 12 are
            // read and 9 is skipped, 12 is at place 1. Answers name the id, so they need this map.
            runs_.emplace(run.Id, Run{static_cast<std::uint32_t>(read_.Runs.size() - 1),
                                      select.Int(3), ended});
        }
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    int Answers() {
        Statement select(db_, "SELECT id, run, utc_ms, offset_s, player, language, first_operand, "
                              "second_magnitude, addition, typed, think_ms, outcome, "
                              "wrong_before, length(typed) FROM answers");
        Interner texts(read_.Texts);
        int rc = 0;
        while ((rc = select.Step()) == SQLITE_ROW) {
            const AnswerRowValues values = AnswerValuesOf(select);
            const std::int64_t player = values.Present ? select.Int(4) : 0;
            const auto run = values.Present ? runs_.find(select.Int(1)) : runs_.end();
            if (!IsTrainerAnswer(values) || run == runs_.end() ||
                !Within(select.Int(13), LongestTypedCharacters) || !names_.contains(player)) {
                ++read_.SkippedRows;
                continue;
            }
            ClassAnswer& answer = read_.Answers.emplace_back(AnswerOf(values));
            // Compares the answer's own player with the run's, and may append a run to Runs.
            answer.Run = RunOf(run->second, player);
            answer.Typed = texts(select.TextView(9));
            // The latest answer is found by time and then by id, not by the order of the rows: of
            // (5000, 7), (5000, 9) and (4000, 12) the last is (5000, 9). Answers of other players
            // count too, as it is the run that goes on.
            const std::pair<std::int64_t, std::int64_t> order{answer.UtcMs, select.Int(0)};
            if (run->second.Last < order) {
                run->second.Last = order;
                run->second.LastOffset = answer.OffsetSeconds;
            }
        }
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    // A run the trainer did not end ended with its last answer, or at its start without one.
    void EndOpenRuns() {
        // The order of the four loops matters: open runs get their ends first, the copies then
        // take them over, and only after that are the ends compared for NewestUtcMs. A run begun
        // at 1000 and last answered at 5000 ends at 5000, and so do its copies.
        for (const auto& [id, run] : runs_) {
            if (!run.Ended && run.Last.first != std::numeric_limits<std::int64_t>::min()) {
                read_.Runs[run.Index].End = {run.Last.first, run.LastOffset};
            }
        }
        for (const auto& [key, copy] : copies_) {
            // A copy is made while the answers are read, when an open run's end is still its
            // start, so it needs the final one now.
            read_.Runs[copy].End = read_.Runs[runs_.at(key.first).Index].End;
        }
        for (const RunRecord& run : read_.Runs) {
            read_.NewestUtcMs = std::max(read_.NewestUtcMs, run.End.UtcMs);
        }
        for (const ClassAnswer& answer : read_.Answers) {
            read_.NewestUtcMs = std::max(read_.NewestUtcMs, answer.UtcMs);
        }
    }

private:
    struct Run {
        std::uint32_t Index = 0;
        std::int64_t Player = 0;
        bool Ended = false;
        // Time and id of the latest answer. The smallest possible time means none yet: any real
        // answer is greater, and EndOpenRuns checks for it before setting an end.
        std::pair<std::int64_t, std::int64_t> Last{std::numeric_limits<std::int64_t>::min(), 0};
        std::int32_t LastOffset = 0;
    };

    // The casts narrow without a check, so a row must have passed IsTrainerAnswer first. Run and
    // Typed are left to the caller, as they depend on the tables built so far.
    static ClassAnswer AnswerOf(const AnswerRowValues& row) {
        // Every value within the trainer's limits: checked.
        ClassAnswer answer;
        answer.UtcMs = row.UtcMs;
        answer.OffsetSeconds = static_cast<std::int32_t>(row.OffsetSeconds);
        answer.Language = static_cast<LanguageId>(row.Language);
        answer.FirstOperand = static_cast<std::uint8_t>(row.FirstOperand);
        answer.SecondMagnitude = static_cast<std::uint8_t>(row.SecondMagnitude);
        answer.Addition = row.Addition != 0;
        answer.ThinkMs = static_cast<std::uint32_t>(row.ThinkMs);
        answer.Outcome = static_cast<JournalOutcome>(row.Outcome);
        answer.WrongBefore = static_cast<std::uint8_t>(row.WrongBefore);
        return answer;
    }

    // The run's place, or that of its copy for the answer's own player.
    std::uint32_t RunOf(const Run& run, std::int64_t player) {
        if (run.Player == player) {
            return run.Index;
        }
        // The size is the place the copy will get if it is new. With two runs read, the first
        // answer of player 2 in a run of player 1 makes a copy at place 2; that player's later
        // answers in the same run find the entry and use place 2 again.
        const auto [at, added] = copies_.try_emplace({read_.Runs[run.Index].Id, player},
                                                     static_cast<std::uint32_t>(read_.Runs.size()));
        if (added) {
            RunRecord copy = read_.Runs[run.Index];
            copy.Player = names_.at(player);
            read_.Runs.push_back(std::move(copy));
        }
        return at->second;
    }

    sqlite3* db_;
    bool stepTwo_;
    bool stepThree_;
    SnapshotRead& read_;
    std::unordered_map<std::int64_t, std::string> names_;
    std::unordered_map<std::int64_t, Run> runs_;
    // Keyed by the run's id and the answer's player, with the copy's place in Runs as the value.
    std::map<std::pair<std::int64_t, std::int64_t>, std::uint32_t> copies_;
};

} // namespace

SnapshotRead ReadClassTables(ClassConnection& connection, int version) {
    SnapshotRead read;
    TableReader tables(connection, version, read);
    // The parts run in the order listed, which their lookups depend on, and the first failure ends
    // the reading.
    for (int (TableReader::*part)() :
         {&TableReader::Identity, &TableReader::Players, &TableReader::Runs, &TableReader::Answers,
          &TableReader::AppliedRemovals}) {
        if (const int rc = (tables.*part)(); rc != SQLITE_OK) {
            // A fresh result is returned so that rows read before the failure do not pass for a
            // whole file.
            SnapshotRead failed;
            failed.Problem = ProblemOfFailure(connection, rc);
            return failed;
        }
    }
    tables.EndOpenRuns();
    return read;
}
