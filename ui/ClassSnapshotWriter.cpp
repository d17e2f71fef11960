// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ClassSnapshotWriter.h"

#include "journal/JournalCopy.h"
#include "journal/SnapshotName.h"
#include "platform/AccountName.h"
#include "platform/DurableFile.h"
#include "platform/JournalPath.h"
#include "platform/SnapshotState.h"

#include <QDir>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace fs = std::filesystem;

// Lives as long as the longest of its threads: one abandoned at the deadline keeps it.
struct ClassSnapshotWriter::Shared {
    std::mutex Writing; // one snapshot at a time
    std::mutex Told;
    std::condition_variable Finished;
    int Running = 0;
};

namespace {

constexpr int BusyTimeoutMs = 2000;

// The places as the thread takes them: it makes no Qt object, as it is no Qt thread (one that
// does would be adopted by Qt, whose clean-up at its end a thread of its own cannot count on).
struct Paths {
    fs::path Journal;
    fs::path Folder;
    std::string Name;
    fs::path LocalTemp;
    fs::path State;
    std::string FolderText; // as set, for the state file
};

fs::path PathOf(const QString& text) {
    return {text.toStdU16String()};
}

fs::path FromUtf8(const std::string& text) {
    return {std::u8string(text.begin(), text.end())};
}

std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

std::int64_t UtcMsNow() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// With Shared::Told held.
void TellHeld(const Paths& paths, SnapshotState::Kind kind, const std::string& message = {}) {
    std::error_code ignored;
    fs::create_directories(paths.State.parent_path(), ignored);
    ReplaceWithBytes(SnapshotStateBytes(kind, UtcMsNow(), paths.FolderText, message), paths.State);
}

void Tell(ClassSnapshotWriter::Shared& shared, const Paths& paths, SnapshotState::Kind kind,
          const std::string& message = {}) {
    const std::lock_guard lock(shared.Told);
    TellHeld(paths, kind, message);
}

std::string LocalPrefix(const Paths& paths) {
    return paths.Name + ".local-";
}

// The temporary copies a cut-short snapshot left: in the folder "<name>.<six characters>", on
// this computer "<name>.local-<six characters>" and SQLite's rollback journal beside it.
void RemoveLeftOvers(const Paths& paths) {
    std::error_code error;
    for (fs::directory_iterator entry(paths.Folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (IsTemporaryOf(Utf8(entry->path().filename()), paths.Name)) {
            fs::remove(entry->path(), error);
        }
    }
    error.clear();
    for (fs::directory_iterator entry(paths.LocalTemp, error), end; !error && entry != end;
         entry.increment(error)) {
        if (Utf8(entry->path().filename()).starts_with(LocalPrefix(paths))) {
            fs::remove(entry->path(), error);
        }
    }
}

enum class Job { LeftOver, Owed, End };

void Write(ClassSnapshotWriter::Shared& shared, const Paths& paths, Job job) {
    const std::lock_guard writing(shared.Writing);
    if (job != Job::End) {
        RemoveLeftOvers(paths);
        if (job == Job::LeftOver) {
            return;
        }
    } else {
        // Told again now that it starts: one owed from before may have landed meanwhile.
        Tell(shared, paths, SnapshotState::Kind::Pending);
    }
    std::error_code ignored;
    fs::create_directories(paths.LocalTemp, ignored);
    const fs::path local = paths.LocalTemp / FromUtf8(LocalPrefix(paths) + RandomSuffix());
    std::string failure;
    if (!WriteSnapshot(Utf8(paths.Journal), Utf8(local), BusyTimeoutMs, failure)) {
        Tell(shared, paths, SnapshotState::Kind::Failed, failure);
        return;
    }
    fs::create_directories(paths.Folder, ignored); // when it cannot be made, the copy tells
    failure = ReplaceWithCopy(local, paths.Folder / FromUtf8(paths.Name));
    fs::remove(local, ignored);
    // One abandoned at the deadline that lands after all is told as landed, which it is.
    Tell(shared, paths, failure.empty() ? SnapshotState::Kind::Landed : SnapshotState::Kind::Failed,
         failure);
}

void Start(const std::shared_ptr<ClassSnapshotWriter::Shared>& shared, Paths paths, Job job) {
    {
        const std::lock_guard lock(shared->Told);
        ++shared->Running;
    }
    // Detached: a folder that blocks holds only this thread, never the program's end.
    std::thread([shared, paths = std::move(paths), job] {
        Write(*shared, paths, job);
        const std::lock_guard lock(shared->Told);
        --shared->Running;
        shared->Finished.notify_all();
    }).detach();
}

Paths PathsOf(const ClassSnapshotWriter::Places& places) {
    return {PathOf(places.Journal),   PathOf(places.Folder), places.Name.toStdString(),
            PathOf(places.LocalTemp), PathOf(places.State),  places.Folder.toStdString()};
}

} // namespace

ClassSnapshotWriter::ClassSnapshotWriter(Places places)
    : places_(std::move(places)), shared_(std::make_shared<Shared>()) {}

ClassSnapshotWriter::~ClassSnapshotWriter() = default;

ClassSnapshotWriter::Places ClassSnapshotWriter::PlacesHere(const QString& journal,
                                                            const QString& folder) {
    return {journal, folder,
            QString::fromStdString(SnapshotFileName(ComputerName(), AccountName())),
            QDir::tempPath(), SnapshotStatePath()};
}

void ClassSnapshotWriter::FinishLeftOver() {
    Start(shared_, PathsOf(places_),
          SnapshotOwed(ReadSnapshotState(places_.State)) ? Job::Owed : Job::LeftOver);
}

void ClassSnapshotWriter::WriteBefore(std::chrono::steady_clock::time_point deadline) {
    const Paths paths = PathsOf(places_);
    Tell(*shared_, paths, SnapshotState::Kind::Pending);
    Start(shared_, paths, Job::End);
    std::unique_lock lock(shared_->Told);
    if (!shared_->Finished.wait_until(lock, deadline, [this] { return shared_->Running == 0; })) {
        TellHeld(paths, SnapshotState::Kind::Abandoned,
                 "the class folder " + paths.FolderText + " did not take the snapshot within " +
                     std::to_string(EndDeadline.count()) + " s");
    }
}
