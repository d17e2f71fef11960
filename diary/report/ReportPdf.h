// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/report/ReportPrint.h"

#include <QString>

// Writes the report as a PDF file with its fonts embedded. The file appears whole or not at
// all. Returns why it could not be written, empty on success.
QString WriteReportPdf(const WeekReport& report, PageSize paper, const ReportFooter& footer,
                       const QString& file);
