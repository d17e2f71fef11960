// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/report/WeekPage.h"
#include "platform/PaperSize.h"

#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;

// What the footer of every page names besides the page.
struct ReportFooter {
    QString Program; // "Дневник Тримболы · Версия 1.1 (сборка 7)"
    LocalDay Printed;
};

// The program and version as the footer writes them.
QString ReportProgramText();

// The page: the paper, upright, with the margins a printer can print up to.
QPageLayout ReportPageLayout(PageSize paper);

// How many pages the report takes on pages of that size (in points, within the margins).
int ReportPageCount(const WeekReport& report, const QSizeF& area);

// Paints the whole report on the device, one page after another: the class's pages first (when
// it has them), then one page per child. The one drawing of the pages, for the preview, the
// printer and the PDF file alike. False when the device cannot be painted on.
bool PrintWeekReport(QPagedPaintDevice& device, const WeekReport& report,
                     const ReportFooter& footer);
