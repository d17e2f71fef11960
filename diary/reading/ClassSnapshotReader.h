// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/figures/ClassData.h"
#include "diary/reading/ClassFolder.h"

#include <optional>
#include <string>
#include <vector>

// What one file of the folder holds, with its own tables: an answer's Run and Typed index Runs
// and Texts here, and its player is its run's.
struct SnapshotRead {
    std::optional<ClassFileProblem> Problem; // no answers when it is not LogBeside
    std::optional<std::string> Identity;
    std::vector<RunRecord> Runs;
    std::vector<std::string> Texts;
    std::vector<ClassAnswer> Answers; // in the order the file keeps them
    std::int64_t NewestUtcMs = 0;
};

// Opens the file immutable, or a private copy of it and its log when a log lies beside it,
// reads it whole and closes it.
SnapshotRead ReadSnapshot(const ClassFile& file);
