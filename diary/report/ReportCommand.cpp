// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/report/ReportCommand.h"

#include "diary/export/DiaryText.h"
#include "diary/export/ExportFiles.h"
#include "diary/reading/DiaryJournal.h"
#include "diary/report/ReportPdf.h"
#include "diary/report/WeekReports.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace {

// Turns the command line's options into a PDF report and an exit code. RunReport settles the week,
// has either ReadClass or ReadJournal build the report, and passes the result to WriteReportPdf.
// Both readers first compare the output file with what the report is read from, so a diary is
// refused as a target before anything is written. An absent report ends the run with 1, as do a
// report without children and a failed write.
ReportWeek ChosenWeek(const DiaryOptions& options, LocalDay today) {
    if (options.Week) {
        if (const std::optional<LocalDay> monday = MondayOfWeek(*options.Week)) {
            return {*monday};
        }
    }
    return LastCompletedWeek(today);
}

// No value means that the report is not narrowed to one player.
std::optional<std::string> ChosenPlayer(const DiaryOptions& options) {
    if (options.Player) {
        return options.Player->toStdString();
    }
    return std::nullopt;
}

QString FileTaken(const QString& file) {
    return QStringLiteral("Файл %1 — дневник; отчёт записывается в другой файл.")
        .arg(QDir::toNativeSeparators(file));
}

// The report, or none when what it reads could not be read or it would replace what it read;
// told on the standard error stream.
std::optional<WeekReport> ReadClass(const DiaryOptions& options, const QString& file,
                                    const ReportWeek& week) {
    const std::optional<ClassData> data = LoadExportClass(options);
    if (!data) {
        return std::nullopt;
    }
    // A class is read from several files, and the output must not be any of them.
    for (const std::string& read : data->Files) {
        if (IsJournalFile(file, QString::fromStdString(read))) {
            TellError(FileTaken(file));
            return std::nullopt;
        }
    }
    // The class is called by the last part of its path: "school/3b" gives "3b".
    const QString name = QFileInfo(options.Class.value_or(QString())).fileName();
    return ClassWeekReport(*data, name.toStdString(), ChosenPlayer(options), week,
                           SavedQuickSeconds());
}

std::optional<WeekReport> ReadJournal(const DiaryOptions& options, const QString& file,
                                      const ReportWeek& week) {
    const QString path = ExportJournalPath(options);
    // Compared before the journal is opened, so a refused target costs no reading.
    if (IsJournalFile(file, path)) {
        TellError(FileTaken(file));
        return std::nullopt;
    }
    const std::unique_ptr<DiaryJournal> source = OpenExportJournal(options);
    // Ready is asked only once EnsureWaiting has succeeded; both failures end in the same null.
    // The pointer is used only while source lives.
    Journal* journal = source->EnsureWaiting() ? source->Ready() : nullptr;
    if (journal == nullptr) {
        TellError(JournalProblem(path, *source));
        return std::nullopt;
    }
    std::optional<WeekReport> report =
        JournalWeekReport(*journal, ChosenPlayer(options), week, SavedQuickSeconds());
    // A journal that opened can still fail while its answers are read, so the reason now comes
    // from the journal and not from source.
    if (!report) {
        TellError(QStringLiteral("Журнал не читается: %1").arg(JournalReason(*journal)));
        return std::nullopt;
    }
    // Damage does not stop the report: it is told, and the report is still returned.
    TellAroundDamage(*source, path);
    return report;
}

PageSize ChosenPaper(const DiaryOptions& options) {
    return options.Page.value_or(SystemPageSize());
}

} // namespace

int RunReport(const DiaryOptions& options) {
    const QString file = options.ReportFile.value_or(QString());
    const LocalDay today = FromDate(QDate::currentDate());
    const ReportWeek week = ChosenWeek(options, today);
    const QString weekName = QString::fromStdString(IsoWeekText(week.Iso()));
    const std::optional<WeekReport> report =
        options.Class ? ReadClass(options, file, week) : ReadJournal(options, file, week);
    if (!report) {
        return 1;
    }
    // Checked before the writer is called, so an existing file is left as it was.
    if (report->Children.empty()) {
        TellError(
            QStringLiteral("Нет ответов до конца недели %1: отчёт не записан.").arg(weekName));
        return 1;
    }
    // The writer answers with the reason, so an empty text is success.
    if (const QString problem =
            WriteReportPdf(*report, ChosenPaper(options), {ReportProgramText(), today}, file);
        !problem.isEmpty()) {
        TellError(problem);
        return 1;
    }
    // There is a first child, since an empty list has returned above. The notice needs both weeks
    // to be without answers, and it leaves the exit code at 0, because the file has been written.
    const ChildPage& first = report->Children.front();
    if (options.Player && first.Week.Answers == 0 && first.Before.Answers == 0) {
        TellError(QStringLiteral("У игрока «%1» нет ответов за неделю %2 и неделю до неё.")
                      .arg(*options.Player, weekName));
    }
    return 0;
}
