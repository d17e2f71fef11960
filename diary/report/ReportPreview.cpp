// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/report/ReportPreview.h"

#include "diary/export/DiaryText.h"
#include "diary/report/PageCanvas.h"
#include "diary/report/ReportPdf.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>

#include <utility>

namespace {

// Shows one week's report in Qt's print preview, with a box to choose the week and an action to
// save a PDF. The report at hand is kept in made_: Remake fills it for week_ and has the preview
// repaint, which comes back through paintRequested to Paint. Painting and saving both take made_
// as it stands, so they do not read the diary again. A choice in the box arrives at WeekChosen,
// which calls Remake only when the week differs from week_.
QString WeekChoiceText(const ReportWeek& week, bool current) {
    const QString text =
        QStringLiteral("Неделя %1: %2")
            .arg(week.Iso().Week)
            .arg(ToDate(week.Monday).toString(QStringLiteral("dd.MM")) + QStringLiteral("–") +
                 ToDate(week.Sunday()).toString(QStringLiteral("dd.MM.yyyy")));
    return current ? text + QStringLiteral(" (идёт)") : text;
}

// Whatever is not Letter is saved as A4, also when the dialog is set to a third size such as A3.
PageSize PaperOf(const QPrinter& printer) {
    return printer.pageLayout().pageSize().id() == QPageSize::Letter ? PageSize::Letter
                                                                     : PageSize::A4;
}

} // namespace

// The base dialog has built its own widgets by the time pages_ is looked up among its children.
// The lookup may give null, which the other methods check for.
ReportPreview::ReportPreview(ReportMaker make, LocalDay today, QWidget* parent)
    : QPrintPreviewDialog(parent), make_(std::move(make)), today_(today),
      week_(LastCompletedWeek(today)), weeks_(new QComboBox(this)),
      pages_(findChild<QPrintPreviewWidget*>()) {
    setWindowTitle(QStringLiteral("Отчёт за неделю"));
    printer()->setPageLayout(ReportPageLayout(SystemPageSize()));
    printer()->setDocName(QStringLiteral("Отчёт за неделю"));
    const ReportWeek current = WeekOf(today);
    // Both ends count: 27 entries, from the current week at index 0 to the one 26 weeks back.
    for (int back = 0; back <= OfferedWeeks; ++back) {
        // Day numbers carry the step over months and years: one week back from Monday 04.01.2027
        // is 28.12.2026.
        const ReportWeek week{DayOfNumber(DayNumber(current.Monday) - 7LL * back)};
        weeks_->addItem(WeekChoiceText(week, back == 0),
                        QVariant::fromValue(DayNumber(week.Monday)));
    }
    // The week before the current one. Chosen before the signal is connected, so WeekChosen does
    // not run; the first report comes from Remake below.
    weeks_->setCurrentIndex(1);
    weeks_->setObjectName(QStringLiteral("weekBox"));
    weeks_->setAccessibleName(QStringLiteral("Неделя отчёта"));
    auto* toolbar = findChild<QToolBar*>();
    auto* save = new QAction(QStringLiteral("Сохранить как PDF…"), this);
    save->setToolTip(QStringLiteral("Сохранить страницы в файл PDF"));
    if (toolbar != nullptr) {
        auto* label = new QLabel(QStringLiteral("&Неделя:"), toolbar);
        label->setBuddy(weeks_);
        // Each insertion goes before what is first at that moment, so the order is reversed: the
        // toolbar reads label, box, separator.
        toolbar->insertSeparator(toolbar->actions().value(0));
        toolbar->insertWidget(toolbar->actions().value(0), weeks_);
        toolbar->insertWidget(toolbar->actions().value(0), label);
        toolbar->addSeparator();
        toolbar->addAction(save);
    }
    connect(weeks_, &QComboBox::currentIndexChanged, this, &ReportPreview::WeekChosen);
    connect(save, &QAction::triggered, this, &ReportPreview::SaveClick);
    connect(this, &QPrintPreviewDialog::paintRequested, this, &ReportPreview::Paint);
    // Last, so that the repaint it asks for finds Paint connected.
    Remake();
}

void ReportPreview::Remake() {
    // The maker runs in the window's own thread, which does not respond until it returns.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    made_ = make_(week_);
    QApplication::restoreOverrideCursor();
    if (pages_ != nullptr) {
        pages_->updatePreview();
    }
}

void ReportPreview::ChooseWeek(const ReportWeek& week) {
    const int index = weeks_->findData(QVariant::fromValue(DayNumber(week.Monday)));
    if (index >= 0) {
        // The box's signal does the rest through WeekChosen; when the index is already current
        // there is no signal and nothing is made again.
        weeks_->setCurrentIndex(index);
    } else if (week != week_) {
        // A week that the box does not offer has no index to select, so it is made directly.
        week_ = week;
        Remake();
    }
}

void ReportPreview::WeekChosen(int index) {
    const ReportWeek week{DayOfNumber(weeks_->itemData(index).toLongLong())};
    if (week != week_) {
        week_ = week;
        Remake();
    }
}

int ReportPreview::PageCount() const {
    return pages_ != nullptr ? pages_->pageCount() : 0;
}

void ReportPreview::Paint(QPrinter* printer) {
    // The preview asks for this again when the paper or its orientation changes; the report is
    // reused and only laid out anew.
    if (made_.Report && !made_.Report->Children.empty()) {
        PrintWeekReport(*printer, *made_.Report, {ReportProgramText(), today_});
        return;
    }
    // A page that says why there is nothing to print, rather than an empty one.
    QPainter painter(printer);
    painter.setFont(PageCanvas::Font(12));
    const QString why =
        made_.Error.isEmpty() ? QStringLiteral("Нет ответов до конца этой недели.") : made_.Error;
    // The painter's origin is already the corner of the printable area, so the rectangle is moved
    // back to zero; otherwise the margins would count twice.
    painter.drawText(
        printer->pageLayout()
            .paintRectPixels(printer->resolution())
            .translated(-printer->pageLayout().paintRectPixels(printer->resolution()).topLeft()),
        Qt::AlignCenter | Qt::TextWordWrap, why);
}

QString ReportPreview::SavePdf(const QString& file) {
    // The same condition as in Paint: what shows only a reason on the screen is not written to a
    // file either.
    if (!made_.Report || made_.Report->Children.empty()) {
        return made_.Error.isEmpty() ? QStringLiteral("Нет ответов до конца этой недели.")
                                     : made_.Error;
    }
    // The paper follows the printer chosen in the dialog, and the date is the one the preview was
    // opened with.
    return WriteReportPdf(*made_.Report, PaperOf(*printer()), {ReportProgramText(), today_}, file);
}

void ReportPreview::SaveClick() {
    const QString suggested =
        QDir::home().filePath(QStringLiteral("Тримбола — неделя %1.pdf")
                                  .arg(QString::fromStdString(IsoWeekText(week_.Iso()))));
    const QString file = QFileDialog::getSaveFileName(
        this, QStringLiteral("Сохранить как PDF"), suggested, QStringLiteral("Файлы PDF (*.pdf)"));
    // An empty name means that the dialog was cancelled.
    if (file.isEmpty()) {
        return;
    }
    if (const QString error = SavePdf(file); !error.isEmpty()) {
        QMessageBox::critical(this, QStringLiteral("Отчёт за неделю"), error);
    }
}
