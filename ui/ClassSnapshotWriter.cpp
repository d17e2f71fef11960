// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ClassSnapshotWriter.h"

#include "journal/JournalCopy.h"
#include "journal/SnapshotName.h"
#include "platform/AccountName.h"
#include "platform/DurableFile.h"
#include "platform/FileOwner.h"
#include "platform/JournalPath.h"
#include "platform/PrivateFolder.h"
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
    // With Told held: what the state file says beside the kind.
    std::string Temporary; // the copy in the folder not yet renamed
    bool HadPrevious = false;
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
    std::string LeftOver;   // the temporary copy in the folder a cut-short snapshot left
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
void TellHeld(const ClassSnapshotWriter::Shared& shared, const Paths& paths,
              SnapshotState::Kind kind, const std::string& message = {},
              SnapshotState::Why reason = SnapshotState::Why::Other) {
    std::error_code ignored;
    fs::create_directories(paths.State.parent_path(), ignored);
    const SnapshotNote note{message, reason, shared.HadPrevious, shared.Temporary};
    ReplaceWithBytes(SnapshotStateBytes(kind, UtcMsNow(), paths.FolderText, note), paths.State);
}

void Tell(ClassSnapshotWriter::Shared& shared, const Paths& paths, SnapshotState::Kind kind,
          const std::string& message = {}, SnapshotState::Why reason = SnapshotState::Why::Other) {
    const std::lock_guard lock(shared.Told);
    TellHeld(shared, paths, kind, message, reason);
}

std::string LocalPrefix(const Paths& paths) {
    return paths.Name + ".local-";
}

// The temporary copies a cut-short snapshot left: in the folder "<name>.<six characters>", by
// the name recorded (a pupil's account may not list a class folder, and what is not its own it
// leaves alone), on this computer the private folder "<name>.local-<six characters>" with what
// it holds (or, from earlier versions, such a file and SQLite's rollback journal beside it).
void RemoveLeftOvers(const Paths& paths) {
    std::error_code error;
    if (IsTemporaryOf(paths.LeftOver, paths.Name)) {
        const fs::path copy = paths.Folder / FromUtf8(paths.LeftOver);
        const FileFacts facts = LookAt(copy);
        if (facts.Regular && facts.Owner == RunningAccount()) {
            fs::remove(copy, error);
        }
    }
    error.clear();
    for (fs::directory_iterator entry(paths.LocalTemp, error), end; !error && entry != end;
         entry.increment(error)) {
        if (!Utf8(entry->path().filename()).starts_with(LocalPrefix(paths))) {
            continue;
        }
        const FileFacts facts = LookAt(entry->path());
        if (!facts.Link && (facts.Owner.empty() || facts.Owner == RunningAccount())) {
            std::error_code ignored;
            fs::remove_all(entry->path(), ignored);
        }
    }
}

// Why nothing may be written at the snapshot's place: the class folder is missing (the trainer
// makes no folder the teacher did not make: a mistyped path must not make folders on a server),
// or the name holds what is not this account's own snapshot, which is never written through or
// replaced. Records whether an older snapshot is there.
std::pair<std::string, SnapshotState::Why> Refusal(const Paths& paths, const fs::path& target) {
    if (!LookAt(paths.Folder).Exists) {
        return {"the class folder " + paths.FolderText + " does not exist",
                SnapshotState::Why::FolderMissing};
    }
    const FileFacts previous = LookAt(target);
    if (previous.Link || (previous.Exists && !previous.Regular)) {
        return {Utf8(target) + " is no file of this trainer's: nothing is written there",
                SnapshotState::Why::NotOurs};
    }
    if (previous.Exists && !previous.Owner.empty() && previous.Owner != RunningAccount()) {
        return {Utf8(target) + " belongs to another account: nothing is written there",
                SnapshotState::Why::NotOurs};
    }
    return {};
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
    // Looked at before the lock is taken: a folder that blocks holds this thread only.
    const bool hadPrevious = LookAt(paths.Folder / FromUtf8(paths.Name)).Exists;
    {
        const std::lock_guard lock(shared.Told);
        shared.HadPrevious = hadPrevious;
    }
    fs::create_directories(paths.LocalTemp, ignored);
    // The system's temporary folder is shared by every account: the copy and SQLite's journal
    // beside it lie in a folder of this account's alone, which goes with them.
    PrivateFolder privateFolder(paths.LocalTemp, LocalPrefix(paths));
    if (privateFolder.Path().empty()) {
        Tell(shared, paths, SnapshotState::Kind::Failed, privateFolder.Error());
        return;
    }
    const fs::path local = privateFolder.Path() / FromUtf8(paths.Name);
    std::string failure;
    if (!WriteSnapshot(Utf8(paths.Journal), Utf8(local), BusyTimeoutMs, failure)) {
        privateFolder.Remove();
        Tell(shared, paths, SnapshotState::Kind::Failed, failure);
        return;
    }
    const fs::path target = paths.Folder / FromUtf8(paths.Name);
    if (const auto [refusal, why] = Refusal(paths, target); !refusal.empty()) {
        privateFolder.Remove();
        Tell(shared, paths, SnapshotState::Kind::Failed, refusal, why);
        return;
    }
    const std::string suffix = RandomSuffix();
    {
        const std::lock_guard lock(shared.Told);
        shared.Temporary = paths.Name + "." + suffix;
        TellHeld(shared, paths, SnapshotState::Kind::Pending);
    }
    failure = ReplaceWithCopy(local, target, suffix);
    privateFolder.Remove(); // before it is told: whoever waits for the end finds it gone
    const std::lock_guard lock(shared.Told);
    shared.Temporary.clear(); // renamed in, or removed
    // One abandoned at the deadline that lands after all is told as landed, which it is.
    TellHeld(shared, paths,
             failure.empty() ? SnapshotState::Kind::Landed : SnapshotState::Kind::Failed, failure);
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
    return {PathOf(places.Journal),
            PathOf(places.Folder),
            places.Name.toStdString(),
            PathOf(places.LocalTemp),
            PathOf(places.State),
            places.Folder.toStdString(),
            {}};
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
    const SnapshotState last = ReadSnapshotState(places_.State);
    Paths paths = PathsOf(places_);
    paths.LeftOver = last.Temporary;
    Start(shared_, std::move(paths), SnapshotOwed(last) ? Job::Owed : Job::LeftOver);
}

void ClassSnapshotWriter::WriteInBackground() {
    const Paths paths = PathsOf(places_);
    Tell(*shared_, paths, SnapshotState::Kind::Pending);
    Start(shared_, paths, Job::End);
}

void ClassSnapshotWriter::WriteBefore(std::chrono::steady_clock::time_point deadline) {
    const Paths paths = PathsOf(places_);
    Tell(*shared_, paths, SnapshotState::Kind::Pending);
    Start(shared_, paths, Job::End);
    std::unique_lock lock(shared_->Told);
    if (!shared_->Finished.wait_until(lock, deadline, [this] { return shared_->Running == 0; })) {
        TellHeld(*shared_, paths, SnapshotState::Kind::Abandoned,
                 "the class folder " + paths.FolderText + " did not take the snapshot within " +
                     std::to_string(EndDeadline.count()) + " s");
    }
}
