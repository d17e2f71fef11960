// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/export/ExportCommand.h"

#include "diary/export/ClassCsv.h"
#include "diary/export/ClassProblems.h"
#include "diary/export/DiaryCommandLine.h"
#include "diary/export/DiaryText.h"
#include "diary/figures/DiaryData.h"
#include "diary/reading/ClassFolder.h"
#include "diary/reading/DiaryJournal.h"
#include "journal/Journal.h"
#include "platform/JournalPath.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <streambuf>

namespace {

// A script may wait for a trainer that holds the journal a moment; a child's window may not.
constexpr int ExportBusyTimeoutMs = 5000;

// An output stream buffer over a Qt device, unbuffered: the export hands it large chunks.
class DeviceBuffer : public std::streambuf {
public:
    explicit DeviceBuffer(QIODevice& device) : device_(device) {}

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) {
            return traits_type::not_eof(c);
        }
        const char byte = traits_type::to_char_type(c);
        return device_.write(&byte, 1) == 1 ? c : traits_type::eof();
    }
    std::streamsize xsputn(const char* data, std::streamsize size) override {
        return std::max<std::streamsize>(device_.write(data, size), 0);
    }

private:
    QIODevice& device_;
};

// The journal's own reason, in Russian where it is ours; the system's reasons stay its own.
template <typename Source> QString JournalReason(const Source& journal) {
    switch (journal.State()) {
    case JournalState::Damaged:
        return QStringLiteral("это не дневник Тримболы, или он повреждён.");
    case JournalState::Busy:
        return QStringLiteral("он занят другой программой.");
    default:
        return QString::fromStdString(journal.Message());
    }
}

QString JournalProblem(const QString& path, const DiaryJournal& journal) {
    const QString where = QDir::toNativeSeparators(path);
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

#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity FileNameCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity FileNameCase = Qt::CaseSensitive;
#endif

// Whether writing the file would replace the journal or its log or index: the same file under
// any name, or the one of that name where neither exists yet.
bool IsJournalFile(const QString& file, const QString& journalPath) {
    const QFileInfo target(file);
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        const QFileInfo part(journalPath + suffix);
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
    std::fputs(QStringLiteral("%1: %2\n").arg(DiaryProgramName(), message).toUtf8().constData(),
               stderr);
}

} // namespace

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
    if (!out.open(QIODevice::WriteOnly)) {
        result.Error = QStringLiteral("Файл %1 не записывается: %2").arg(where, out.errorString());
        return result;
    }
    DeviceBuffer buffer(out);
    std::ostream stream(&buffer);
    const std::optional<std::int64_t> rows = WriteAnswersCsvRows(journal, filter, days, stream);
    if (!rows) {
        out.cancelWriting();
        result.Error = QStringLiteral("Журнал не читается: %1").arg(JournalReason(journal));
        return result;
    }
    result.Rows = *rows;
    result.Skipped = journal.SkippedRows() + journal.RowsOutOfTime(filter.Player);
    if (!stream || !out.commit()) {
        result.Error = QStringLiteral("Файл %1 не записан: %2").arg(where, out.errorString());
    }
    return result;
}

QString ExportClass(const ClassData& data, const AnswerFilter& filter, const QString& file) {
    const QString where = QDir::toNativeSeparators(file);
    for (const std::string& read : data.Files) {
        if (IsJournalFile(file, QString::fromStdString(read))) {
            return QStringLiteral("Файл %1 — дневник из папки класса; ответы записываются в "
                                  "другой файл.")
                .arg(where);
        }
    }
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        return QStringLiteral("Файл %1 не записывается: %2").arg(where, out.errorString());
    }
    DeviceBuffer buffer(out);
    std::ostream stream(&buffer);
    WriteClassCsv(data, filter, stream);
    if (!stream || !out.commit()) {
        return QStringLiteral("Файл %1 не записан: %2").arg(where, out.errorString());
    }
    return {};
}

namespace {

int RunClassExport(const DiaryOptions& options) {
    const QString folder = options.Class.value_or(QString());
    ClassProgress progress;
    const ClassLoad load = LoadClassFolder(std::filesystem::path(folder.toStdU16String()),
                                           ClassReadThreads(), progress, {});
    if (!load.Data) {
        TellError(QStringLiteral("Папка класса %1 не читается: %2")
                      .arg(QDir::toNativeSeparators(folder), QString::fromStdString(load.Error)));
        return 1;
    }
    for (const ClassProblem& problem : load.Data->Problems) {
        TellError(FileProblemText(problem));
    }
    AnswerFilter filter;
    if (options.Player) {
        filter.Player = options.Player->toStdString();
    }
    const QString problem = ExportClass(*load.Data, filter, options.ExportFile.value_or(QString()));
    if (!problem.isEmpty()) {
        TellError(problem);
        return 1;
    }
    return 0;
}

} // namespace

int RunExport(const DiaryOptions& options) {
    if (options.Class) {
        return RunClassExport(options);
    }
    const QString path = options.Journal.value_or(JournalFilePath());
    DiaryJournal source(path.toStdString(),
                        options.Journal ? JournalAccess::Immutable : JournalAccess::Read,
                        ExportBusyTimeoutMs);
    Journal* journal = source.EnsureWaiting() ? source.Ready() : nullptr;
    if (journal == nullptr) {
        TellError(JournalProblem(path, source));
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
    if (result.Skipped > 0) {
        TellError(SkippedRowsText(result.Skipped, true));
    }
    if (options.Player && result.Rows == 0) {
        TellError(QStringLiteral("У игрока «%1» нет ответов в журнале %2: записана только строка "
                                 "заголовка.")
                      .arg(*options.Player, QDir::toNativeSeparators(path)));
    }
    if (source.ReadsAroundDamage()) {
        TellError(QStringLiteral("Журнал %1 повреждён: записано то, что удалось прочитать.")
                      .arg(QDir::toNativeSeparators(path)));
    }
    return 0;
}
