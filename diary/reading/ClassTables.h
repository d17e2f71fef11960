// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/figures/ClassData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class ClassConnection;

// What one file of the folder holds, with its own tables: an answer's Run and Typed index Runs
// and Texts here. An answer whose own player is not its run's gets a run of its own, a copy of
// its run for that player, as every reader follows an answer's own player.
struct SnapshotRead {
    std::optional<ClassFileProblem> Problem; // with answers only for the caveats
    std::optional<std::string> Identity;
    std::vector<RunRecord> Runs;
    std::vector<std::string> Texts;
    std::vector<ClassAnswer> Answers;         // in the order the file keeps them
    std::int64_t NewestUtcMs = 0;             // of its answers and run ends
    std::int64_t SkippedRows = 0;             // rows with what the trainer never writes
    std::vector<std::string> AppliedRemovals; // the removal requests its trainer applied
};

// Why a statement on the connection failed, as a problem of its file.
ClassFileProblem ProblemOfFailure(const ClassConnection& connection, int result);

// Reads a journal's tables of the version, each once from end to end in the order of its rows,
// so the time taken does not depend on the file's indexes. A read that fails tells why in
// Problem and gives nothing else.
SnapshotRead ReadClassTables(ClassConnection& connection, int version);
