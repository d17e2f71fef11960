// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/report/ReportPdf.h"

#include <QDir>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

// Fine enough that the grids' lines of a third of a point come out even.
constexpr int PdfDotsPerInch = 1200;

} // namespace

QString WriteReportPdf(const WeekReport& report, PageSize paper, const ReportFooter& footer,
                       const QString& file) {
    const QString where = QDir::toNativeSeparators(file);
    // QSaveFile writes to a temporary file, and an earlier report under this name stays until
    // commit replaces it.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        return QStringLiteral("Файл %1 не записывается: %2").arg(where, out.errorString());
    }
    {
        // The inner block ends the writer's life before commit, so that it has finished with the
        // device by then.
        QPdfWriter pdf(&out);
        pdf.setResolution(PdfDotsPerInch);
        // Before the printing, which takes its paintable area and its scale from the device.
        pdf.setPageLayout(ReportPageLayout(paper));
        pdf.setTitle(QStringLiteral("Отчёт за неделю %1")
                         .arg(QString::fromStdString(IsoWeekText(report.Week.Iso()))));
        pdf.setCreator(footer.Program);
        if (!PrintWeekReport(pdf, report, footer)) {
            out.cancelWriting();
            return QStringLiteral("Файл %1 не записан: страницы не нарисовались.").arg(where);
        }
    }
    // Errors met while writing also surface here, and the target is then not replaced.
    if (!out.commit()) {
        return QStringLiteral("Файл %1 не записан: %2").arg(where, out.errorString());
    }
    return {};
}
