// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/export/ExportCommand.h"

#include "diary/export/ClassCsv.h"
#include "diary/export/DiaryText.h"
#include "diary/export/ExportFiles.h"
#include "diary/figures/DiaryData.h"
#include "diary/reading/DiaryJournal.h"
#include "journal/Journal.h"

#include <QDir>
#include <QSaveFile>

#include <ostream>

// Writes answers as CSV, either from one open journal or from a class folder already loaded, and
// runs the command line's export for both. RunExport is the way in: it hands a class folder to
// RunClassExport and otherwise opens the journal and calls ExportAnswers. Both writers first
// refuse a target that is one of their sources, then stream the rows through a DeviceBuffer into a
// QSaveFile, which replaces the old file only on commit. They report failure in ExportResult and
// print nothing; the Run functions print the message and choose the exit code.
ExportResult ExportAnswers(Journal& journal, const QString& journalPath, const AnswerFilter& filter,
                           const std::optional<DaySpan>& days, const QString& file) {
    const QString where = QDir::toNativeSeparators(file);
    ExportResult result;
    if (IsJournalFile(file, journalPath)) {
        result.Error =
            QStringLiteral("Файл %1 — это сам журнал; ответы записываются в другой файл.")
                .arg(where);
        return result;
    }
    QSaveFile out(file);
    // Opening a QSaveFile leaves the target as it was; the rows go to a temporary file until
    // commit.
    if (!out.open(QIODevice::WriteOnly)) {
        result.Error = QStringLiteral("Файл %1 не записывается: %2").arg(where, out.errorString());
        return result;
    }
    DeviceBuffer buffer(out);
    std::ostream stream(&buffer);
    const std::optional<std::int64_t> rows = WriteAnswersCsvRows(journal, filter, days, stream);
    if (!rows) {
        // Some rows may have been streamed before the read failed; they are dropped, and a file
        // already at the target stays.
        out.cancelWriting();
        result.Error = QStringLiteral("Журнал не читается: %1").arg(JournalReason(journal));
        return result;
    }
    result.Rows = *rows;
    // Two separate counts make up the one figure the user is told.
    result.Skipped = journal.SkippedRows() + journal.RowsOutOfTime(filter.Player);
    // The stream is tested first: after a failed write commit is never reached, and the QSaveFile
    // discards its temporary file when it is destroyed. DeviceBuffer holds nothing back, so no
    // flush is needed before this.
    if (!stream || !out.commit()) {
        result.Error = QStringLiteral("Файл %1 не записан: %2").arg(where, out.errorString());
    }
    return result;
}

ExportResult ExportClass(const ClassData& data, const AnswerFilter& filter,
                         const std::optional<DaySpan>& days, const QString& file) {
    const QString where = QDir::toNativeSeparators(file);
    ExportResult result;
    // Any of the files the folder was read from may be the target by mistake, so each is compared.
    for (const std::string& read : data.Files) {
        if (IsJournalFile(file, QString::fromStdString(read))) {
            result.Error = QStringLiteral("Файл %1 — дневник из папки класса; ответы записываются "
                                          "в другой файл.")
                               .arg(where);
            return result;
        }
    }
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        result.Error = QStringLiteral("Файл %1 не записывается: %2").arg(where, out.errorString());
        return result;
    }
    DeviceBuffer buffer(out);
    std::ostream stream(&buffer);
    // The answers are in memory by now, so unlike in ExportAnswers there is no read that can fail
    // here, and Skipped stays 0.
    result.Rows = WriteClassCsv(data, filter, days, stream);
    if (!stream || !out.commit()) {
        result.Error = QStringLiteral("Файл %1 не записан: %2").arg(where, out.errorString());
    }
    return result;
}

namespace {

int RunClassExport(const DiaryOptions& options) {
    const std::optional<ClassData> data = LoadExportClass(options);
    // LoadExportClass has told the reason itself, so only the exit code is left to give.
    if (!data) {
        return 1;
    }
    AnswerFilter filter;
    if (options.Player) {
        filter.Player = options.Player->toStdString();
    }
    const ExportResult result =
        ExportClass(*data, filter, std::nullopt, options.ExportFile.value_or(QString()));
    if (!result.Error.isEmpty()) {
        TellError(result.Error);
        return 1;
    }
    // An export without rows still succeeds: the file is there with its header, and the message
    // only points out a name that matched nothing.
    if (options.Player && result.Rows == 0) {
        TellError(
            QStringLiteral("У игрока «%1» нет ответов в папке класса %2: записана только "
                           "строка заголовка.")
                .arg(*options.Player, QDir::toNativeSeparators(options.Class.value_or(QString()))));
    }
    return 0;
}

} // namespace

int RunExport(const DiaryOptions& options) {
    if (options.Class) {
        return RunClassExport(options);
    }
    const QString path = ExportJournalPath(options);
    const std::unique_ptr<DiaryJournal> source = OpenExportJournal(options);
    // Ready is asked only once EnsureWaiting has succeeded. The journal is a plain pointer got
    // from source, which therefore has to live until the end of the function.
    Journal* journal = source->EnsureWaiting() ? source->Ready() : nullptr;
    if (journal == nullptr) {
        TellError(JournalProblem(path, *source));
        return 1;
    }
    AnswerFilter filter;
    if (options.Player) {
        filter.Player = options.Player->toStdString();
    }
    const ExportResult result =
        ExportAnswers(*journal, path, filter, std::nullopt, options.ExportFile.value_or(QString()));
    if (!result.Error.isEmpty()) {
        TellError(result.Error);
        return 1;
    }
    // From here on the file is written, so what follows is told as a note and the exit code stays
    // 0.
    if (result.Skipped > 0) {
        TellError(SkippedRowsText(result.Skipped, true));
    }
    if (options.Player && result.Rows == 0) {
        TellError(NoAnswersText(options.Player, path, false));
    }
    TellAroundDamage(*source, path);
    return 0;
}
