// SPDX-License-Identifier: GPL-3.0-or-later
// A class folder: its files listed, read on several threads and merged into one class.
#include "diary/reading/ClassFolder.h"

#include "diary/reading/ClassMerge.h"
#include "diary/reading/ClassRemovals.h"
#include "diary/reading/ClassSnapshotReader.h"
#include "journal/SnapshotName.h"
#include "journal/Utf8Path.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <thread>

namespace {

constexpr std::string_view JournalSuffix = ".sqlite3";

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Journals end in .sqlite3; a writer's temporary copy ("<name>.sqlite3.Ab12Cd") and SQLite's
// side files do not, and hidden files are nobody's snapshot.
bool Considered(const std::string& name) {
    if (name.empty() || name.front() == '.' || name.size() < JournalSuffix.size()) {
        return false;
    }
    std::string end = name.substr(name.size() - JournalSuffix.size());
    std::transform(end.begin(), end.end(), end.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return end == JournalSuffix;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The trainer writes every ASCII character but letters and digits of a name as %XX.
std::string Unescaped(const std::string& part) {
    std::string text;
    for (std::size_t i = 0; i < part.size(); ++i) {
        const int high = i + 2 < part.size() && part[i] == '%' ? HexValue(part[i + 1]) : -1;
        const int low = high >= 0 ? HexValue(part[i + 2]) : -1;
        if (low >= 0) {
            text.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else {
            text.push_back(part[i]);
        }
    }
    return text;
}

} // namespace

std::string ComputerOfFileName(const std::string& name) {
    if (std::optional<SnapshotOwner> owner = SnapshotNameParts(name)) {
        return std::move(owner->Computer);
    }
    if (const std::string_view suffix = SnapshotSuffix; EndsWith(name, suffix)) {
        const std::string stem = name.substr(0, name.size() - suffix.size());
        // In a name made by hand the account is taken to come after the last "-", as
        // computer names more often hold one than accounts do.
        const std::size_t dash = stem.rfind('-');
        return Unescaped(dash == std::string::npos || dash == 0 ? stem : stem.substr(0, dash));
    }
    const std::size_t dot = name.find('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::vector<ClassFile> ListClassFolder(const std::filesystem::path& folder, std::string& error) {
    std::vector<ClassFile> files;
    std::error_code code;
    std::filesystem::directory_iterator entries(folder, code);
    if (code) {
        error = code.message();
        return files;
    }
    for (const std::filesystem::directory_entry& entry : entries) {
        std::string name = Utf8FromPath(entry.path().filename());
        if (!Considered(name)) {
            continue;
        }
        ClassFile& file = files.emplace_back();
        file.Path = entry.path();
        file.Computer = ComputerOfFileName(name);
        file.NamesComputer = EndsWith(name, SnapshotSuffix);
        file.Name = std::move(name);
        // The entry itself, never what a link points to: a link loop, a device, a file
        // elsewhere on the teacher's computer.
        std::error_code typeError;
        const std::filesystem::file_status status = entry.symlink_status(typeError);
        if (std::filesystem::is_symlink(status)) {
            file.Skipped = ClassFileProblem::Link;
        } else if (!std::filesystem::is_regular_file(status)) {
            file.Skipped = ClassFileProblem::NotRegular;
        }
    }
    std::sort(files.begin(), files.end(),
              [](const ClassFile& a, const ClassFile& b) { return a.Name < b.Name; });
    return files;
}

int ClassReadThreads() {
    constexpr unsigned Most = 8;
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1U, Most));
}

ClassLoad LoadClassFolder(const std::filesystem::path& folder, int threads, ClassProgress& progress,
                          const std::stop_token& stop, const ClassReadLimits& limits) {
    ClassLoad load;
    std::vector<ClassFile> files = ListClassFolder(folder, load.Error);
    if (!load.Error.empty()) {
        return load;
    }
    progress.Total = static_cast<int>(files.size());
    // Merged in the folder's order as each file's turn comes, whichever thread read it.
    ClassMerger merger(ClassRemovalsOf(folder));
    std::mutex merging;
    std::vector<std::optional<SnapshotRead>> reads(files.size());
    std::size_t merged = 0;
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < files.size() && !stop.stop_requested(); i = next++) {
            SnapshotRead read;
            if (files[i].Skipped) {
                read.Problem = files[i].Skipped;
            } else {
                read = ReadSnapshot(files[i], limits, stop);
            }
            {
                const std::lock_guard lock(merging);
                reads[i] = std::move(read);
                for (; merged < files.size() && reads[merged]; ++merged) {
                    merger.Add(merged, files[merged], std::move(*reads[merged]));
                    reads[merged].reset();
                }
            }
            ++progress.Done;
        }
    };
    {
        std::vector<std::jthread> workers;
        const int count = std::clamp(threads, 1, std::max(1, static_cast<int>(files.size())));
        for (int i = 1; i < count; ++i) {
            workers.emplace_back(work);
        }
        work();
    }
    if (stop.stop_requested()) {
        return load;
    }
    load.Data = std::move(merger).Finish(files, threads);
    return load;
}
