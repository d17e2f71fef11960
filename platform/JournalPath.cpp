// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/JournalPath.h"

#include "platform/NetworkFilesystem.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>

namespace {

// Builds the paths of the journal and of the state files beside it, and decides between a local
// and a roaming place for the journal. Each path comes from Folder, which asks Qt under fixed
// names. The local file wins as soon as it exists, and the roaming one counts only until then.
// Where both places are the same path, there is nothing to move and nothing left behind. The log
// mode follows from the file system under the local folder.
constexpr int MoveBusyTimeoutMs = 2000;

QString Folder(QStandardPaths::StandardLocation location) {
    // The program keeps the names it runs under (a screen reader knows it by them); Qt names
    // the folder after the names set at the moment of asking.
    const QString organisation = QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName();
    // The guard runs after the return value is made, so Qt still sees the names set below. Those
    // names belong to the whole application: until the guard runs, other code asking for them gets
    // the changed ones.
    const auto restore = qScopeGuard([&] {
        QCoreApplication::setOrganizationName(organisation);
        QCoreApplication::setApplicationName(application);
    });
    QCoreApplication::setOrganizationName(QStringLiteral("Vexmoor"));
    QCoreApplication::setApplicationName(QStringLiteral("Trimbola"));
    return QStandardPaths::writableLocation(location);
}

QString JournalIn(const QString& folder) {
    return folder + QStringLiteral("/journal.sqlite3");
}

} // namespace

QString LocalJournalPath() {
    return JournalIn(Folder(QStandardPaths::AppLocalDataLocation));
}

QString RoamingJournalPath() {
    return JournalIn(Folder(QStandardPaths::AppDataLocation));
}

QString JournalFilePath() {
    QString local = LocalJournalPath();
    QString roaming = RoamingJournalPath();
    // The local file appears by a rename, whole: once there, it is the journal.
    if (local != roaming && !QFileInfo::exists(local) && QFileInfo::exists(roaming)) {
        return roaming;
    }
    // With neither file present the answer is the local place too.
    return local;
}

JournalMove MoveRoamingJournal() {
    const QString local = LocalJournalPath();
    const QString roaming = RoamingJournalPath();
    if (local == roaming) {
        // One path for both places: moving would mean moving the file onto itself.
        return {};
    }
    return MoveJournal(roaming.toStdString(), local.toStdString(), MoveBusyTimeoutMs);
}

QString RoamingJournalLeft() {
    const QString local = LocalJournalPath();
    QString roaming = RoamingJournalPath();
    // Only both files at once mean a leftover; a roaming file alone is still the journal in use.
    if (local == roaming || !QFileInfo::exists(local) || !QFileInfo::exists(roaming)) {
        return {};
    }
    return roaming;
}

bool JournalOnNetwork() {
    // The folder need not exist yet: the check climbs to the nearest one above it that does.
    return OnNetworkFilesystem(QFileInfo(LocalJournalPath()).path().toStdString());
}

JournalLog JournalLogHere() {
    return JournalOnNetwork() ? JournalLog::Rollback : JournalLog::WriteAhead;
}

QString RemovalsStatePath() {
    return Folder(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/class-removals.state");
}

QString SnapshotStatePath() {
    return Folder(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/class-snapshot.state");
}
