// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/removal/PlayerRemoval.h"

#include "journal/Removal.h"
#include "platform/DurableFile.h"
#include "platform/JournalPath.h"
#include "platform/RemovalRequests.h"
#include "platform/SnapshotState.h"
#include "settings/ExtraSettings.h"
#include "settings/RegistryKey.h"
#include "ui/ClassSnapshotWriter.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// Long enough for a trainer's write and a reader's read to end first.
constexpr int BusyTimeoutMs = 5000;

// "journal.set-aside-<time>.sqlite3" and "journal.moved-<time>.sqlite3" beside the journal.
QStringList KeptBeside(const QString& journal) {
    const QFileInfo file(journal);
    QStringList found;
    // For "journal.sqlite3" the patterns are "journal.set-aside-*.sqlite3" and
    // "journal.moved-*.sqlite3". The files set aside come first, then those moved, each group in
    // order of name; the journal itself matches neither pattern.
    for (const QString& label : {QStringLiteral("set-aside"), QStringLiteral("moved")}) {
        const QString pattern = file.completeBaseName() + QLatin1Char('.') + label +
                                QStringLiteral("-*.") + file.suffix();
        const QFileInfoList entries =
            file.dir().entryInfoList({pattern}, QDir::Files | QDir::Hidden, QDir::Name);
        for (const QFileInfo& entry : entries) {
            found.append(entry.absoluteFilePath());
        }
    }
    return found;
}

} // namespace

bool ClearPlayerValue(const QString& player) {
    const auto key = MakeDefaultRegistryKey();
    if (!key) {
        return false;
    }
    // The settings are read whole and written back whole with one value changed, so the others
    // survive the save.
    ExtraSettings settings = LoadExtraSettings(*key);
    if (QString::fromStdString(settings.Player) != player) {
        return false;
    }
    settings.Player.clear(); // the trainer then plays under the account's name
    return SaveExtraSettings(*key, settings);
}

// Says true only for a snapshot known to have landed. False covers no class folder, no journal, a
// missed deadline and also the writing just started in the background, whose end is not known on
// return.
bool WriteSnapshotAgain(bool wait) {
    const auto key = MakeDefaultRegistryKey();
    const QString folder =
        key ? QString::fromStdString(LoadExtraSettings(*key).ClassFolder) : QString();
    const QString journal = JournalFilePath();
    if (folder.isEmpty() || !QFileInfo::exists(journal)) {
        return false;
    }
    const ClassSnapshotWriter::Places places = ClassSnapshotWriter::PlacesHere(journal, folder);
    ClassSnapshotWriter writer(places);
    if (!wait) {
        writer.WriteInBackground();
        return false;
    }
    writer.WriteBefore(std::chrono::steady_clock::now() + ClassSnapshotWriter::EndDeadline);
    // How the writing went is read back from the state kept at places.State, which is why the
    // writer and this line must use the same places.
    return ReadSnapshotState(places.State).State == SnapshotState::Kind::Landed;
}

QStringList AccountJournals() {
    QStringList journals;
    for (const QString& place : {LocalJournalPath(), RoamingJournalPath()}) {
        const QString path = QFileInfo(place).absoluteFilePath();
        // The local and roaming places may name one path; going through it twice would list its
        // journals twice.
        if (journals.contains(path)) {
            continue;
        }
        if (QFileInfo::exists(path)) {
            journals.append(path);
        }
        // Added even when the journal itself is gone, since files set aside or moved may outlast
        // it.
        journals.append(KeptBeside(path));
    }
    return journals;
}

QStringList AccountJournalsWith(const QString& journal) {
    const QString path = QFileInfo(journal).absoluteFilePath();
    // The journal given heads the list without a check that it exists, unlike those of the
    // account. Paths are compared as text, so both lists have to hold absolute ones for a journal
    // in both to be dropped once.
    QStringList journals = {path};
    journals.append(KeptBeside(path));
    for (const QString& other : AccountJournals()) {
        if (!journals.contains(other)) {
            journals.append(other);
        }
    }
    return journals;
}

// Each journal is handled by itself: one that fails adds its message to Problems and the loop goes
// on, so an outcome can hold both changed files and problems.
ForgetOutcome RemovePlayerFrom(const QString& player, const QStringList& journals) {
    ForgetOutcome outcome;
    const Removal removal{player.toStdString(), std::nullopt};
    for (const QString& journal : journals) {
        const RemovalResult result = RemoveFromJournal(
            QDir::toNativeSeparators(journal).toStdString(), removal, BusyTimeoutMs);
        // A file that held nothing but the player's own entry counts as changed too: with 0
        // answers, 0 runs and 1 player it joins Changed while both totals stay as they were.
        if (result.Done && result.Answers + result.Runs + result.Players > 0) {
            outcome.Changed.append(journal);
            outcome.Answers += result.Answers;
            outcome.Runs += result.Runs;
        }
        if (!result.Message.empty()) {
            outcome.Problems.append(QString::fromStdString(result.Message));
        }
    }
    return outcome;
}

// The removal comes first, so that the snapshot is written from journals the player has already
// left. It is written only when some file changed, whereas the "Player" value is cleared even if
// no journal knew the name.
ForgetOutcome ForgetPlayer(const QString& player, const QStringList& journals, bool ownJournals) {
    ForgetOutcome outcome = RemovePlayerFrom(player, journals);
    if (ownJournals) {
        outcome.PlayerValue = ClearPlayerValue(player);
        outcome.Snapshot = !outcome.Changed.isEmpty() && WriteSnapshotAgain(true);
    }
    return outcome;
}

QStringList ForgetLines(const QString& player, const ForgetOutcome& outcome) {
    QStringList lines;
    if (outcome.Changed.isEmpty()) {
        lines.append(QStringLiteral("Игрок «%1» не найден ни в одном дневнике.").arg(player));
    } else {
        // One call of arg with all four texts fills the places in a single pass, so a player's
        // name that itself contains "%2" is kept as it is. Chained calls would put a number into
        // it.
        lines.append(
            QStringLiteral("Игрок «%1» удалён: ответов %2, игр %3, из файлов: %4.")
                .arg(player, QString::number(outcome.Answers), QString::number(outcome.Runs),
                     QDir::toNativeSeparators(outcome.Changed.join(QStringLiteral(", ")))));
    }
    if (outcome.PlayerValue) {
        lines.append(QStringLiteral("Тренажёр больше не называет игрока этим именем: теперь он "
                                    "записывает ответы под именем учётной записи."));
    }
    if (outcome.Snapshot) {
        lines.append(QStringLiteral("Снимок дневника в папке класса записан заново."));
    }
    // RunForget knows these lines by their first words and sends them to the standard error
    // stream, so the wording has to change in both places together.
    for (const QString& problem : outcome.Problems) {
        lines.append(QStringLiteral("Не изменён: %1").arg(problem));
    }
    return lines;
}

QString WriteRemovalRequest(const QString& classFolder, const QString& player) {
    // A class folder that cannot be reached is reported, not created; only the folder for the
    // requests inside it is made when missing.
    if (!QFileInfo(classFolder).isDir()) {
        return QStringLiteral("Папка класса %1 не найдена.").arg(classFolder);
    }
    const QDir folder(classFolder);
    if (!folder.exists(QString::fromUtf8(RemovalsFolder)) &&
        !folder.mkdir(QString::fromUtf8(RemovalsFolder))) {
        return QStringLiteral("Папку %1 не удалось создать.")
            .arg(QDir::toNativeSeparators(folder.filePath(QString::fromUtf8(RemovalsFolder))));
    }
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The time goes down to the second only; the random suffix keeps apart requests written within
    // the same second, perhaps from different computers.
    const QString name = now.toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'-")) +
                         QString::fromStdString(RandomSuffix()) + QString::fromUtf8(RemovalSuffix);
    const QString path =
        folder.filePath(QString::fromUtf8(RemovalsFolder) + QLatin1Char('/') + name);
    // Going through UTF-16 keeps a folder name in Cyrillic whole, whatever the system's narrow
    // encoding is.
    const std::filesystem::path target(path.toStdU16String());
    // The time written is one millisecond past now, so an answer stamped in this very millisecond
    // lies before it: when now is 1000, the request carries 1001.
    const std::string failure = ReplaceWithBytes(
        RemovalRequestText(player.toStdString(), now.toMSecsSinceEpoch() + 1), target);
    if (!failure.empty()) {
        return QString::fromStdString(failure);
    }
    // Every pupil's trainer reads it; only the owner writes it.
    std::error_code ignored;
    std::filesystem::permissions(
        target,
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
            std::filesystem::perms::group_read | std::filesystem::perms::others_read,
        ignored);
    return {};
}

// A class folder takes precedence: when it is given, only the request is written, no journal is
// touched here and a journal named as well is not looked at.
int RunForget(const QString& player, const std::optional<QString>& journal,
              const std::optional<QString>& classFolder) {
    if (classFolder) {
        const QString error = WriteRemovalRequest(*classFolder, player);
        if (!error.isEmpty()) {
            std::fputs((error + QLatin1Char('\n')).toUtf8().constData(), stderr);
            return 1;
        }
        std::fputs(QStringLiteral("Запрос на удаление игрока «%1» записан в папку класса: каждый "
                                  "тренажёр класса применит его при следующем запуске.\n")
                       .arg(player)
                       .toUtf8()
                       .constData(),
                   stdout);
        return 0;
    }
    // A file named on the command line need not belong to this account, so its removal leaves the
    // settings and the snapshot alone.
    const ForgetOutcome outcome = journal ? ForgetPlayer(player, {*journal}, false)
                                          : ForgetPlayer(player, AccountJournals(), true);
    const QStringList lines = ForgetLines(player, outcome);
    for (const QString& line : lines) {
        const bool problem = line.startsWith(QStringLiteral("Не изменён"));
        std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), problem ? stderr : stdout);
    }
    // A player found nowhere is no failure and gives 0; a single journal that reported a problem
    // gives 1, even if others were changed.
    return outcome.Problems.isEmpty() ? 0 : 1;
}
