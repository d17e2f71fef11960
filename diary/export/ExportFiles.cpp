// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/export/ExportFiles.h"

#include "diary/export/ClassProblems.h"
#include "diary/export/DiaryCommandLine.h"
#include "diary/reading/ClassFolder.h"
#include "diary/reading/DiaryJournal.h"
#include "platform/JournalPath.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

// A script may wait for a trainer that holds the journal a moment; a child's window may not.
constexpr int ExportBusyTimeoutMs = 5000;

#ifdef Q_OS_WIN
// Names that differ only in case usually mean the same file on Windows, so IsJournalFile must take
// them as equal there or it would let the journal be replaced.
constexpr Qt::CaseSensitivity FileNameCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity FileNameCase = Qt::CaseSensitive;
#endif

} // namespace

// No buffer area is ever set, so each single character put into the stream arrives here. The
// end-of-file value means there is nothing to write, and success must then be reported with some
// other value.
DeviceBuffer::int_type DeviceBuffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        return traits_type::not_eof(c);
    }
    const char byte = traits_type::to_char_type(c);
    // Returning end-of-file makes the stream go bad, which the exports test before they commit.
    return device_.write(&byte, 1) == 1 ? c : traits_type::eof();
}

std::streamsize DeviceBuffer::xsputn(const char* data, std::streamsize size) {
    // QIODevice::write gives -1 on an error, but a stream buffer must return the number of
    // characters taken. Zero is short of the size, so the stream notices the failure.
    return std::max<std::streamsize>(device_.write(data, size), 0);
}

QString JournalProblem(const QString& path, const DiaryJournal& journal) {
    const QString where = QDir::toNativeSeparators(path);
    // Tested before the state, so a copy without its log gets this reason whatever its state is.
    if (journal.LacksLog()) {
        return QStringLiteral("Журнал %1 — копия без файла %2-wal: часть ответов может "
                              "отсутствовать.")
            .arg(where, QFileInfo(path).fileName());
    }
    switch (journal.State()) {
    case JournalState::Missing:
        return QStringLiteral("Журнал %1 не найден.").arg(where);
    case JournalState::NewerSchema:
        return QStringLiteral("Журнал %1 записан более новой версией Тримболы.").arg(where);
    default:
        return QStringLiteral("Журнал %1 не читается: %2").arg(where, JournalReason(journal));
    }
}

// For a journal "a.db" the names compared are "a.db", "a.db-wal" and "a.db-shm", since replacing
// the log or index would harm the journal too.
bool IsJournalFile(const QString& file, const QString& journalPath) {
    const QFileInfo target(file);
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        const QFileInfo part(journalPath + suffix);
        // The canonical path sees through symbolic links but is empty for a file that does not
        // exist, and two empty paths would compare equal. So it is used only when both files
        // exist, and the absolute paths otherwise.
        const bool bothExist = target.exists() && part.exists();
        const QString a = bothExist ? target.canonicalFilePath() : target.absoluteFilePath();
        const QString b = bothExist ? part.canonicalFilePath() : part.absoluteFilePath();
        if (QString::compare(a, b, FileNameCase) == 0) {
            return true;
        }
    }
    return false;
}

void TellError(const QString& message) {
    // The bytes are UTF-8 whatever the locale. The temporary array lives until the whole statement
    // ends, so its pointer is good for the call.
    std::fputs(QStringLiteral("%1: %2\n").arg(DiaryProgramName(), message).toUtf8().constData(),
               stderr);
}

QString ExportJournalPath(const DiaryOptions& options) {
    return options.Journal.value_or(JournalFilePath());
}

std::unique_ptr<DiaryJournal> OpenExportJournal(const DiaryOptions& options) {
    return std::make_unique<DiaryJournal>(
        ExportJournalPath(options).toStdString(),
        options.Journal ? JournalAccess::Immutable : JournalAccess::Read, ExportBusyTimeoutMs);
}

std::optional<ClassData> LoadExportClass(const DiaryOptions& options) {
    const QString folder = options.Class.value_or(QString());
    ClassProgress progress;
    // The path goes over as UTF-16, so Cyrillic folder names do not depend on the local code page.
    ClassLoad load = LoadClassFolder(std::filesystem::path(folder.toStdU16String()),
                                     ClassReadThreads(), progress, {});
    if (!load.Data) {
        TellError(QStringLiteral("Папка класса %1 не читается: %2")
                      .arg(QDir::toNativeSeparators(folder), QString::fromStdString(load.Error)));
        return std::nullopt;
    }
    // Problems with single files are told but do not stop the export: the data that was read is
    // still returned.
    for (const QString& line : GroupedProblemLines(load.Data->Problems, NameShown::Terminal)) {
        TellError(line);
    }
    // A member of a local is not moved by a plain return, so without std::move all the class data
    // would be copied.
    return std::move(load.Data);
}

QString SaveExportFile(const QString& file, std::string_view bytes) {
    const QString where = QDir::toNativeSeparators(file);
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        return QStringLiteral("Файл %1 не записывается: %2").arg(where, out.errorString());
    }
    // A short write counts as failure and skips commit, so the target keeps its old content.
    if (out.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()) ||
        !out.commit()) {
        return QStringLiteral("Файл %1 не записан: %2").arg(where, out.errorString());
    }
    return {};
}

QString NoAnswersText(const std::optional<QString>& player, const QString& path, bool folder) {
    const QString where =
        (folder ? QStringLiteral("в папке класса %1") : QStringLiteral("в журнале %1"))
            .arg(QDir::toNativeSeparators(path));
    if (!player) {
        return QStringLiteral("Нет ответов %1: записана только строка заголовка.").arg(where);
    }
    // Both values go into one arg call, so a player's name that contains "%2" is not taken for a
    // placeholder.
    return QStringLiteral("У игрока «%1» нет ответов %2: записана только строка заголовка.")
        .arg(*player, where);
}

void TellAroundDamage(const DiaryJournal& journal, const QString& path) {
    // The test sits here so that callers can call this after every export.
    if (journal.ReadsAroundDamage()) {
        TellError(QStringLiteral("Журнал %1 повреждён: записано то, что удалось прочитать.")
                      .arg(QDir::toNativeSeparators(path)));
    }
}
