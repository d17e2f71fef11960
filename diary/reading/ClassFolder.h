// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/figures/ClassData.h"
#include "diary/reading/ClassLimits.h"

#include <atomic>
#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

// A snapshot is told as stale when its newest entry is this much older than the folder's.
inline constexpr int StaleDays = 14;

// One file of a class folder, as the trainer names its snapshots: <computer>-<account>
// .trimbola.sqlite3. Another name stands for its computer whole.
struct ClassFile {
    std::filesystem::path Path;
    std::string Name;     // the file's name, UTF-8
    std::string Computer; // from the name
    // Whether the name is a snapshot's, so that the computer it names is worth telling.
    bool NamesComputer = false;
    // Why the entry is not read at all: it is no regular file, or a link.
    std::optional<ClassFileProblem> Skipped;
};

std::string ComputerOfFileName(const std::string& name);

// The entries of the folder a reader considers, by name: neither hidden nor temporary files,
// nor a journal's log files. An entry under a journal's name that is no regular file, or a
// link, is listed as skipped. Empty with the reason in error when the folder cannot be listed.
std::vector<ClassFile> ListClassFolder(const std::filesystem::path& folder, std::string& error);

// How far the reading got, for a progress bar on another thread.
struct ClassProgress {
    std::atomic<int> Done{0};
    std::atomic<int> Total{0};
};

struct ClassLoad {
    std::optional<ClassData> Data; // nothing when cancelled or the folder cannot be listed
    std::string Error;             // why the folder cannot be listed
};

// How many files are read at once: reading waits on the disk or the network as much as it
// computes.
int ClassReadThreads();

// Reads every journal of the folder read-only, each opened, read and closed at once, on up to
// `threads` threads, and merges them. Nothing is ever written beside the files.
ClassLoad LoadClassFolder(const std::filesystem::path& folder, int threads, ClassProgress& progress,
                          const std::stop_token& stop, const ClassReadLimits& limits = {});
