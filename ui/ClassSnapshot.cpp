// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ClassSnapshot.h"

#include "journal/JournalCopy.h"
#include "ui/SnapshotState.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryFile>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

// Lives as long as the longest of its threads: one abandoned at the deadline keeps it.
struct ClassSnapshot::Shared {
    std::mutex Writing; // one snapshot at a time
    std::mutex Told;
    std::condition_variable Finished;
    int Running = 0;
};

namespace {

constexpr int BusyTimeoutMs = 2000;
constexpr qint64 ChunkBytes = 1 << 20;

QString LocalTemplate(const ClassSnapshot::Places& places) {
    return places.LocalTemp + QLatin1Char('/') + places.Name + QStringLiteral(".local-XXXXXX");
}

// With Shared::Told held.
void TellHeld(const ClassSnapshot::Places& places, SnapshotState::Kind kind,
              const QString& message = {}) {
    SnapshotState state;
    state.State = kind;
    state.UtcMs = QDateTime::currentMSecsSinceEpoch();
    state.Folder = places.Folder;
    state.Message = message;
    WriteSnapshotState(places.State, state);
}

void Tell(ClassSnapshot::Shared& shared, const ClassSnapshot::Places& places,
          SnapshotState::Kind kind, const QString& message = {}) {
    const std::lock_guard lock(shared.Told);
    TellHeld(places, kind, message);
}

// QSaveFile names its temporary file after the target and six characters of its own; the
// local copy is named after it as well, and SQLite's rollback journal after that.
void RemoveLeftOvers(const ClassSnapshot::Places& places) {
    const QString name = places.Name;
    const std::pair<QString, QString> kinds[] = {
        {places.Folder, name + QStringLiteral(".??????")},
        {places.LocalTemp, name + QStringLiteral(".local-*")},
    };
    for (const auto& [folder, pattern] : kinds) {
        const QDir dir(folder);
        for (const QString& file : dir.entryList({pattern}, QDir::Files | QDir::Hidden)) {
            QFile::remove(dir.filePath(file));
        }
    }
}

// Empty when the copy failed: the reason.
QString CopyInto(const QString& from, const QString& folder, const QString& name) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        return QStringLiteral("cannot read %1: %2").arg(from, source.errorString());
    }
    QDir().mkpath(folder); // when it cannot be made, the open below tells
    QSaveFile target(QDir(folder).filePath(name));
    if (!target.open(QIODevice::WriteOnly)) {
        return QStringLiteral("cannot write into %1: %2").arg(folder, target.errorString());
    }
    while (!source.atEnd()) {
        const QByteArray chunk = source.read(ChunkBytes);
        if (chunk.isEmpty() || target.write(chunk) != chunk.size()) {
            target.cancelWriting();
            break;
        }
    }
    if (!target.commit()) {
        return QStringLiteral("cannot write %1: %2").arg(target.fileName(), target.errorString());
    }
    return {};
}

enum class Job { LeftOver, Owed, End };

void Write(ClassSnapshot::Shared& shared, const ClassSnapshot::Places& places, Job job) {
    const std::lock_guard writing(shared.Writing);
    if (job != Job::End) {
        RemoveLeftOvers(places);
        if (job == Job::LeftOver) {
            return;
        }
    } else {
        // Told again now that it starts: one owed from before may have landed meanwhile.
        Tell(shared, places, SnapshotState::Kind::Pending);
    }
    QDir().mkpath(places.LocalTemp);
    QTemporaryFile local(LocalTemplate(places));
    if (!local.open()) {
        Tell(shared, places, SnapshotState::Kind::Failed,
             QStringLiteral("cannot make a file in %1: %2")
                 .arg(places.LocalTemp, local.errorString()));
        return;
    }
    local.close(); // VACUUM INTO takes an empty file
    std::string error;
    if (!WriteSnapshot(places.Journal.toStdString(), local.fileName().toStdString(), BusyTimeoutMs,
                       error)) {
        Tell(shared, places, SnapshotState::Kind::Failed, QString::fromStdString(error));
        return;
    }
    const QString failure = CopyInto(local.fileName(), places.Folder, places.Name);
    // One abandoned at the deadline that lands after all is told as landed, which it is.
    Tell(shared, places,
         failure.isEmpty() ? SnapshotState::Kind::Landed : SnapshotState::Kind::Failed, failure);
}

void Start(const std::shared_ptr<ClassSnapshot::Shared>& shared, ClassSnapshot::Places places,
           Job job) {
    {
        const std::lock_guard lock(shared->Told);
        ++shared->Running;
    }
    // Detached: a folder that blocks holds only this thread, never the program's end.
    std::thread([shared, places = std::move(places), job] {
        Write(*shared, places, job);
        const std::lock_guard lock(shared->Told);
        --shared->Running;
        shared->Finished.notify_all();
    }).detach();
}

} // namespace

ClassSnapshot::ClassSnapshot(Places places)
    : places_(std::move(places)), shared_(std::make_shared<Shared>()) {}

ClassSnapshot::~ClassSnapshot() = default;

void ClassSnapshot::FinishLeftOver() {
    Start(shared_, places_,
          SnapshotOwed(ReadSnapshotState(places_.State)) ? Job::Owed : Job::LeftOver);
}

void ClassSnapshot::WriteBefore(std::chrono::steady_clock::time_point deadline) {
    Tell(*shared_, places_, SnapshotState::Kind::Pending);
    Start(shared_, places_, Job::End);
    std::unique_lock lock(shared_->Told);
    if (!shared_->Finished.wait_until(lock, deadline, [this] { return shared_->Running == 0; })) {
        TellHeld(places_, SnapshotState::Kind::Abandoned,
                 QStringLiteral("the class folder %1 did not take the snapshot within %2 s")
                     .arg(places_.Folder)
                     .arg(EndDeadline.count()));
    }
}
