// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/report/ReportPrint.h"

#include <QPrintPreviewDialog>

#include <functional>
#include <optional>

class QComboBox;
class QPrintPreviewWidget;

// The report of a week, or none with the reason why it could not be read.
struct MadeReport {
    std::optional<WeekReport> Report;
    QString Error;
};
using ReportMaker = std::function<MadeReport(const ReportWeek&)>;

// How many weeks back the preview offers, besides the current one.
inline constexpr int OfferedWeeks = 26;

// The weekly report's print preview: the week to show (the last completed one first), the
// platform's print dialog for the printer, and a PDF file saved from the same pages.
class ReportPreview : public QPrintPreviewDialog {
    Q_OBJECT
public:
    ReportPreview(ReportMaker make, LocalDay today, QWidget* parent = nullptr);

    ReportWeek Week() const { return week_; }
    void ChooseWeek(const ReportWeek& week);
    // The pages of the preview as it stands.
    int PageCount() const;
    // Writes the week's pages there; the reason on failure, empty on success.
    QString SavePdf(const QString& file);

private:
    void Paint(QPrinter* printer);
    void WeekChosen(int index);
    void SaveClick();
    void Remake();

    ReportMaker make_;
    LocalDay today_;
    ReportWeek week_;
    MadeReport made_;
    QComboBox* weeks_;
    QPrintPreviewWidget* pages_;
};
