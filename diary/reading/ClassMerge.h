// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/figures/ClassData.h"
#include "diary/reading/ClassFolder.h"
#include "diary/reading/ClassSnapshotReader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// Gathers the files of a folder, in the folder's order, into one class: players merged by name,
// and the files of one identity (a snapshot and a copy of it, a disk image cloned onto several
// computers) merged so that an answer they share counts once. Where copies disagree, the choice
// never depends on the order the files were read in: a shared run ends at its latest end and
// was played on the computer the newest snapshot records (the first in the folder's order of
// equally new ones), and of one answer that copies give differently the one first in order of
// its values is kept.
// What a removal request covers is left out of every file.
class ClassMerger {
public:
    explicit ClassMerger(std::vector<ClassRemoval> removals = {})
        : removals_(std::move(removals)) {}
    // fileIndex is the file's place in the folder's order; files are added in that order.
    void Add(std::size_t fileIndex, const ClassFile& file, SnapshotRead read);
    // The class, its problems in the folder's order; files as given to Add by index. The
    // answers are sorted on up to `threads` threads.
    ClassData Finish(const std::vector<ClassFile>& files, int threads) &&;

private:
    std::uint32_t Intern(std::unordered_map<std::string, std::uint32_t>& index,
                         std::vector<std::string>& table, const std::string& text);
    std::uint32_t IdentityOf(const std::optional<std::string>& identity);
    // The merged run a file's run is, new or seen before in a copy of its journal.
    std::uint32_t MergeRun(const RunRecord& run, std::uint32_t identity,
                           const std::string& fileComputer, std::int64_t newestUtcMs);
    // Adds a problem for each journal shown whose newest entry is far older than the newest.
    void TellStale(const std::vector<ClassFile>& files);

    struct RunKey {
        std::uint32_t Identity = 0;
        std::uint32_t Player = 0; // a run copied for an answer of another player stays apart
        std::int64_t Id = 0;
        std::int64_t StartUtcMs = 0;
        bool operator==(const RunKey&) const = default;
    };
    struct RunKeyHash {
        std::size_t operator()(const RunKey& key) const;
    };
    struct Shown {
        std::size_t File = 0;
        std::int64_t NewestUtcMs = 0;
        std::uint32_t Identity = 0;
        std::vector<std::string> Applied; // the removal requests its trainer applied
    };
    // How many journals have applied each request.
    std::vector<ClassRemoval> RemovalProgress(int journals) const;

    std::vector<ClassRemoval> removals_;
    ClassData data_;
    std::unordered_map<std::string, std::uint32_t> players_;
    std::unordered_map<std::string, std::uint32_t> computers_;
    std::unordered_map<std::string, std::uint32_t> texts_;
    std::unordered_map<std::string, std::uint32_t> identities_;
    std::uint32_t identityCount_ = 0;
    std::unordered_map<RunKey, std::uint32_t, RunKeyHash> runs_;
    std::vector<std::int64_t> runComputerAge_; // the newest entry of the file that named it
    std::vector<std::pair<std::size_t, ClassProblem>> problems_;
    std::vector<Shown> shown_;
    std::vector<std::vector<ClassAnswer>> pending_; // per file, with the class's numbers
};
