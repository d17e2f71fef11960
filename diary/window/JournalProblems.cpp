// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/window/JournalProblems.h"

#include "diary/export/DiaryText.h"
#include "journal/Removal.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

// Turns what is known about a journal into the Russian sentences the diary shows, and finds the
// damaged journals lying beside it. JournalProblemLines drives the reporting: it makes the path
// displayable once, asks StateLine for at most one line on the journal's condition, and adds
// snapshot, move, removal and settings lines only for a journal that is not foreign. Helpers
// answer with an empty string when they have nothing to say, and their callers leave such answers
// out. SetAsideJournals and SetAsideLine work apart from that: one lists the files, the other
// words a single one.
QStringList SetAsideJournals(const QString& journalPath) {
    const QFileInfo journal(journalPath);
    const QString pattern = journal.completeBaseName() + QStringLiteral(".set-aside-*");
    const QString suffix =
        journal.suffix().isEmpty() ? QString() : QLatin1Char('.') + journal.suffix();
    QStringList found;
    // Sorting by name also sorts by age, because the time in the name runs from year to second in
    // fixed-width digits.
    const QFileInfoList entries = journal.dir().entryInfoList(
        {pattern}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries) {
        // The pattern ends in a wildcard, so it also matches
        // "journal.set-aside-20261223T101500Z.sqlite3-wal"; requiring the name to end in
        // ".sqlite3" drops it.
        if (entry.fileName().endsWith(suffix)) {
            found.append(QDir::toNativeSeparators(entry.absoluteFilePath()));
        }
    }
    return found;
}

namespace {

// The first matching condition wins, so the order of the checks is the priority: a copy in
// progress hides a missing log, and both hide the state itself. The file argument is already
// prepared for display and serves only as text; anything that needs the real path must take
// facts.Path.
QString StateLine(const JournalFacts& facts, const QString& file) {
    if (facts.Copying) {
        return QStringLiteral("Дневник копируется, чтобы прочитать его целиком: %1.").arg(file);
    }
    if (facts.LacksLog) {
        return QStringLiteral("Дневник %1 — копия без файла %2-wal: часть ответов может "
                              "отсутствовать.")
            .arg(file, QFileInfo(facts.Path).fileName());
    }
    // Damage that was read around is told here only while the state is Ready; in any other state
    // the switch below has the more pressing message.
    if (facts.ReadAroundDamage && facts.State == JournalState::Ready) {
        return QStringLiteral("Дневник повреждён, показано то, что удалось прочитать: %1.")
            .arg(file);
    }
    switch (facts.State) {
    case JournalState::Ready:
        return {};
    case JournalState::Missing:
        return facts.Foreign
                   ? QStringLiteral("Файл дневника не найден: %1.").arg(file)
                   : QStringLiteral("Тренажёр ещё не записал ни одного ответа (%1).").arg(file);
    case JournalState::Busy:
        return QStringLiteral("Дневник занят другой программой, он будет прочитан позже: %1.")
            .arg(file);
    case JournalState::Damaged:
        return QStringLiteral("Файл не читается как дневник Тримболы: он повреждён или это "
                              "другой файл: %1.")
            .arg(file);
    case JournalState::NewerSchema:
        return QStringLiteral("Дневник записан более новой версией Тримболы, эта версия не "
                              "может его прочитать: %1.")
            .arg(file);
    case JournalState::Unavailable:
        break;
    }
    // Unavailable leaves the switch to end here, the one line of this function that carries the
    // journal's own message.
    return QStringLiteral("Дневник не удаётся прочитать: %1 (%2).").arg(file, facts.Message);
}

// Two reasons have advice of their own. The rest share a general text, which differs by whether an
// earlier snapshot remains in the folder, so the reader knows if older data can still be found
// there.
QString FailedSnapshotLine(const SnapshotState& snapshot, const QString& folder) {
    switch (snapshot.Reason) {
    case SnapshotState::Why::FolderMissing:
        return QStringLiteral("Папка класса %1 не найдена: снимок дневника не записан. Тренажёр "
                              "не создаёт папку сам — проверьте путь к ней или попросите "
                              "администратора её создать.")
            .arg(folder);
    case SnapshotState::Why::NotOurs:
        return QStringLiteral("Снимок дневника не записан: на его месте в папке класса %1 "
                              "чужой файл или ссылка (%2). Тренажёр ничего не пишет поверх "
                              "него — сообщите администратору.")
            .arg(folder, snapshot.Message);
    case SnapshotState::Why::Other:
        break;
    }
    return snapshot.HadPrevious
               ? QStringLiteral("Снимок дневника не удалось записать в папку класса %1 (%2); "
                                "там остался предыдущий.")
                     .arg(folder, snapshot.Message)
               : QStringLiteral("Снимок дневника не удалось записать в папку класса %1 (%2); "
                                "снимка этого компьютера там пока нет.")
                     .arg(folder, snapshot.Message);
}

// Told only for the folder set now; a snapshot still being written is no problem.
QString SnapshotLine(const JournalFacts& facts) {
    const SnapshotState& snapshot = facts.Snapshot;
    // The snapshot state may still describe a folder chosen earlier, so it counts only if it names
    // the present one. Cleaning both paths lets "D:/class/" and "D:/class" compare as equal.
    if (facts.ClassFolder.isEmpty() ||
        QDir::cleanPath(snapshot.Folder) != QDir::cleanPath(facts.ClassFolder)) {
        return {};
    }
    const QString folder = QDir::toNativeSeparators(facts.ClassFolder);
    switch (snapshot.State) {
    case SnapshotState::Kind::Abandoned:
        return QStringLiteral("Папка класса %1 не ответила вовремя: снимок дневника не записан, "
                              "тренажёр допишет его при следующем запуске.")
            .arg(folder);
    case SnapshotState::Kind::Failed:
        return FailedSnapshotLine(snapshot, folder);
    // These kinds are listed rather than left to a default, so that a compiler can warn when a new
    // kind is not handled here.
    case SnapshotState::Kind::None:
    case SnapshotState::Kind::Pending:
    case SnapshotState::Kind::Landed:
        break;
    }
    return {};
}

} // namespace

// The result is for display only: with the invisible characters in it, the text no longer names
// the file and must not be used to open it.
QString BreakablePath(const QString& path) {
    QString breakable;
    for (const QChar character : path) {
        breakable += character;
        if (character == QLatin1Char('\\') || character == QLatin1Char('/')) {
            breakable += QChar(0x200B); // a zero-width space: a place to break
        }
    }
    return breakable;
}

QString SetAsideLine(const QString& setAsidePath) {
    const QFileInfo file(setAsidePath);
    // journal.set-aside-20261223T101500Z.sqlite3: the moment in UTC.
    const QString name = file.completeBaseName();
    // The text after the last dash is the time, here "20261223T101500Z". Without a dash
    // lastIndexOf gives -1, so the whole name is tried and fails to parse.
    QDateTime when = QDateTime::fromString(name.mid(name.lastIndexOf(QLatin1Char('-')) + 1),
                                           QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    if (when.isValid()) {
        // The quoted Z in the format is a mere letter, so the parsed value counts as local time.
        // This relabels it as UTC without moving the clock; the conversion below then gives the
        // local day: 20261231T220000Z reads as 01.01.2027 at UTC+3.
        when.setTimeSpec(Qt::UTC);
    } else {
        // A name that holds no readable time falls back to the file's modification time.
        when = file.lastModified();
    }
    return QStringLiteral("%1 тренажёр нашёл дневник повреждённым, отложил его как %2 и начал "
                          "новый.")
        .arg(when.toLocalTime().toString(QStringLiteral("dd.MM.yyyy")),
             BreakablePath(QDir::toNativeSeparators(setAsidePath)));
}

namespace {

// What only this computer's own journal can be told: its place, its snapshot, its settings.
void AppendOwnJournalLines(const JournalFacts& facts, const QString& file, QStringList& lines) {
    if (facts.OnNetwork) {
        lines.append(QStringLiteral("Папка дневника на сетевом диске: тренажёр пишет в него "
                                    "осторожнее и медленнее (%1).")
                         .arg(QDir::toNativeSeparators(QFileInfo(facts.Path).path())));
    }
    if (const QString line = SnapshotLine(facts); !line.isEmpty()) {
        lines.append(line);
    }
    if (!facts.RoamingLeft.isEmpty()) {
        // Both paths go into one arg call, so a "%1" or "%2" occurring inside a path is not taken
        // for a placeholder.
        lines.append(QStringLiteral("Дневник перенесён в %1, но старый файл %2 не удалось "
                                    "переименовать: его держала открытым другая программа. "
                                    "Тренажёр переименует его при следующем запуске.")
                         .arg(file, BreakablePath(QDir::toNativeSeparators(facts.RoamingLeft))));
    }
    // The refusals are told only while a class folder is set. They arrive one to a line and are
    // joined with semicolons to stay a single entry in the list.
    if (!facts.ClassFolder.isEmpty() && !facts.RemovalsRefused.isEmpty()) {
        lines.append(
            QStringLiteral("Тренажёр не применил запросы на удаление из папки класса "
                           "%1: %2.")
                .arg(QDir::toNativeSeparators(facts.ClassFolder),
                     facts.RemovalsRefused.split(QLatin1Char('\n')).join(QStringLiteral("; "))));
    }
    // Zero is left out because it is the default, not a mistaken setting.
    if (facts.KeepDays != 0 && !IsKnownKeepDays(facts.KeepDays)) {
        lines.append(QStringLiteral("Значение KeepDays в настройках (%1) не из известных "
                                    "(365, 730, 1095): ответы хранятся всегда.")
                         .arg(facts.KeepDays));
    }
}

} // namespace

// The order of the appends is the order the reader sees. Being switched off does not replace the
// state line: a journal that is both switched off and damaged gets both.
QStringList JournalProblemLines(const JournalFacts& facts) {
    const QString file = BreakablePath(QDir::toNativeSeparators(facts.Path));
    QStringList lines;
    if (facts.SwitchedOff && !facts.Foreign) {
        lines.append(QStringLiteral("Дневник выключен: тренажёр не записывает новые ответы в %1.")
                         .arg(file));
    }
    if (const QString line = StateLine(facts, file); !line.isEmpty()) {
        lines.append(line);
    }
    if (facts.SkippedRows > 0) {
        lines.append(SkippedRowsText(facts.SkippedRows));
    }
    if (!facts.Foreign) {
        AppendOwnJournalLines(facts, file, lines);
    }
    return lines;
}
