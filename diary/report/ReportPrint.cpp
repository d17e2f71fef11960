// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/report/ReportPrint.h"

#include "diary/export/DiaryText.h"
#include "diary/report/PagePaint.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <functional>
#include <vector>

namespace {

// Half an inch: within what every printer reaches.
constexpr double MarginPoints = 36;

using PagePainter = std::function<void(PageCanvas&)>;

// The pages in order, each as what paints it.
std::vector<PagePainter> Pages(const WeekReport& report, const QSizeF& area) {
    std::vector<PagePainter> pages;
    if (report.Class) {
        std::size_t first = 0;
        // The body runs at least once, so a class without children still gets its page.
        do {
            // The first page has its own capacity, as it also lists the hardest facts. With room
            // for 20 and then 30, 45 children take two pages, from 0 and from 20. The count is the
            // page's room and may reach past the last child; it must be above zero for the loop to
            // end.
            const std::size_t count = ClassRowsOnPage(area, first == 0);
            // first and count are copied because they change with each round; the report is only
            // referred to, so it has to outlive the list.
            pages.emplace_back([&report, first, count](PageCanvas& canvas) {
                PaintClassPage(canvas, report, first, count);
            });
            first += count;
        } while (first < report.Children.size());
    }
    for (const ChildPage& child : report.Children) {
        // child refers to the element within report.Children, which must not be changed until the
        // pages are painted.
        pages.emplace_back(
            [&report, &child](PageCanvas& canvas) { PaintChildPage(canvas, report, child); });
    }
    return pages;
}

void PaintFooter(PageCanvas& canvas, const ReportFooter& footer, int page, int pages) {
    const QSizeF area = canvas.Area();
    // With 18 kept for the footer, the text takes the last 12 points of the page and the rule lies
    // 15 above the bottom.
    const double top = area.height() - FooterHeight + 6;
    canvas.Line({0, top - 3}, {area.width(), top - 3}, 0.4);
    const QFont font = PageCanvas::Font(8);
    canvas.Text(QRectF(0, top, area.width() * 0.6, 12), Qt::AlignLeft | Qt::AlignVCenter,
                footer.Program, font);
    // Each text may take 60% of the width, so the two boxes share the middle fifth, and either
    // text can be longer than half the line.
    canvas.Text(QRectF(area.width() * 0.4, top, area.width() * 0.6, 12),
                Qt::AlignRight | Qt::AlignVCenter,
                QStringLiteral("Напечатано %1 · страница %2 из %3")
                    .arg(ToDate(footer.Printed).toString(QStringLiteral("dd.MM.yyyy")))
                    .arg(page)
                    .arg(pages),
                font);
}

} // namespace

QString WeekSpanText(const ReportWeek& week, bool years) {
    const QString format = years ? QStringLiteral("dd.MM.yyyy") : QStringLiteral("dd.MM");
    return QStringLiteral("%1%2%3").arg(ToDate(week.Monday).toString(format),
                                        years ? QStringLiteral(" – ") : QStringLiteral("–"),
                                        ToDate(week.Sunday()).toString(format));
}

QString WeekTitleText(const ReportWeek& week) {
    const IsoWeek iso = week.Iso();
    return QStringLiteral("Неделя %1 (%2): %3")
        .arg(iso.Week)
        .arg(QString::fromStdString(IsoWeekText(iso)), WeekSpanText(week, true));
}

QPageLayout ReportPageLayout(PageSize paper) {
    // The margins are in points as well: A4, 595 by 842, leaves 523 by 770 to paint on.
    return {QPageSize(paper == PageSize::Letter ? QPageSize::Letter : QPageSize::A4),
            QPageLayout::Portrait,
            QMarginsF(MarginPoints, MarginPoints, MarginPoints, MarginPoints), QPageLayout::Point};
}

// Building the list paints nothing, and since printing uses the same list, the count agrees with
// the printed pages for the same area.
int ReportPageCount(const WeekReport& report, const QSizeF& area) {
    return static_cast<int>(Pages(report, area).size());
}

bool PrintWeekReport(QPagedPaintDevice& device, const WeekReport& report,
                     const ReportFooter& footer) {
    QPainter painter;
    if (!painter.begin(&device)) {
        return false;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    const QSizeF area = device.pageLayout().paintRect(QPageLayout::Point).size();
    // From points to device dots: 1200 dots per inch make about 16.67 dots a point.
    const double scale = device.logicalDpiX() / 72.0;
    const std::vector<PagePainter> pages = Pages(report, area);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // begin has already opened the first page, so a new one is asked for only between pages:
        // three pages take two calls.
        if (i > 0 && !device.newPage()) {
            return false;
        }
        // Paired with restore below, so that the scale is not multiplied from page to page and no
        // pen, brush or font carries over.
        painter.save();
        painter.scale(scale, device.logicalDpiY() / 72.0);
        PageCanvas canvas(painter, area);
        pages[i](canvas);
        PaintFooter(canvas, footer, static_cast<int>(i) + 1, static_cast<int>(pages.size()));
        painter.restore();
    }
    // Ending the painter finishes the document, so a failure at this point also counts as not
    // printed.
    return painter.end();
}
