// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/export/DiaryText.h"
#include "diary/report/PagePaint.h"

namespace {

// Paints the class's table of children over as many pages as it needs, with the title on each and
// the hardest facts above the table on the first. ClassRowsOnPage reckons how many children fit,
// and PaintClassPage draws the slice of them it is given. Both work from the same heights, so a
// change to the layout in one has to reach the other, or rows would run past the room reckoned for
// them.
constexpr double RowHeight = 14;
constexpr double TitleHeight = 46;
constexpr double HardestHeading = 20;

QString HardText(const ClassFact& fact) {
    return QStringLiteral("%1   ошибка у %2 из %3, знают %4")
        .arg(AskedText(fact.Fact))
        .arg(fact.Children.NeedsWork)
        .arg(fact.Children.Met)
        .arg(fact.Children.Fluent);
}

// The height is that of a full list, however few facts there are, so the rows that fit can be
// reckoned without the report. Ten facts would take 20 + 125 + 14 = 159.
double HardestBlock() {
    return HardestHeading + HardestFactCount * 12.5 + 14;
}

double PaintHardest(PageCanvas& canvas, double top, const ClassPage& page) {
    canvas.Text(QRectF(0, top, canvas.Area().width(), 15), Qt::AlignLeft | Qt::AlignVCenter,
                QStringLiteral("Самые трудные примеры класса"), PageCanvas::Font(11, true));
    double y = top + HardestHeading;
    const QFont font = PageCanvas::Font(9);
    if (page.Hardest.empty()) {
        canvas.Text(QRectF(0, y, canvas.Area().width(), 12), Qt::AlignLeft, QStringLiteral("—"),
                    font);
    }
    for (const ClassFact& fact : page.Hardest) {
        canvas.Text(QRectF(0, y, canvas.Area().width(), 12), Qt::AlignLeft | Qt::AlignVCenter,
                    HardText(fact), font);
        y += 12.5;
    }
    // The reserved height, not the y reached by the last line, so that the table starts where
    // ClassRowsOnPage assumed.
    return top + HardestBlock();
}

// The cells stand in the order of the headings in PaintClassPage.
QStringList ChildLine(const ChildPage& child) {
    const WeekFigures& week = child.Week;
    return {QString::fromStdString(child.Name),
            week.PlayedMs > 0 ? PlayedText(week.PlayedMs) : QStringLiteral("—"),
            QString::number(week.Answers),
            week.Answers > 0 ? PercentText(week.RightFirstTry, week.Answers) : QStringLiteral("—"),
            QString::number(week.DaysPlayed),
            QStringLiteral("%1 (+%2)").arg(week.Known).arg(week.Known - child.Before.Known)};
}

} // namespace

std::size_t ClassRowsOnPage(const QSizeF& area, bool first) {
    // The single RowHeight taken off is for the heading row, which every page repeats.
    const double room =
        area.height() - TitleHeight - FooterHeight - RowHeight - (first ? HardestBlock() : 0.0);
    // A part of a row does not count: room for 100 gives 7 rows of 14. The lower bound of 1 is
    // applied before the cast, as a negative room has no valid unsigned value, and it lets paging
    // move on even where the area is too small.
    return static_cast<std::size_t>(std::max(room / RowHeight, 1.0));
}

void PaintClassPage(PageCanvas& canvas, const WeekReport& report, std::size_t first,
                    std::size_t count) {
    const double width = canvas.Area().width();
    // Empty both without a class and for a class without a name; the title is then the bare word.
    const QString name = report.Class ? QString::fromStdString(report.Class->Name) : QString();
    canvas.Text(QRectF(0, 0, width, 22), Qt::AlignLeft | Qt::AlignVCenter,
                name.isEmpty() ? QStringLiteral("Класс") : QStringLiteral("Класс «%1»").arg(name),
                PageCanvas::Font(18, true));
    canvas.Text(QRectF(0, 24, width, 14), Qt::AlignLeft | Qt::AlignVCenter,
                WeekTitleText(report.Week) +
                    QStringLiteral(" · детей: %1").arg(report.Children.size()),
                PageCanvas::Font(11));
    double y = TitleHeight;
    // The count of children already drawn tells the pages apart: only the one starting at child 0
    // carries the hardest facts.
    if (first == 0 && report.Class) {
        y = PaintHardest(canvas, y, *report.Class);
    }
    // The five columns of figures take 370, and the name gets the rest: 150 of a width of 520.
    const double nameWidth = width - 5 * 74;
    std::vector<QStringList> rows{{QStringLiteral("Имя"), QStringLiteral("Время игры"),
                                   QStringLiteral("Примеров"), QStringLiteral("Сразу верно"),
                                   QStringLiteral("Дней с игрой"), QStringLiteral("Знает")}};
    // The second bound serves the last page: with 23 children, a first of 20 and a count of 10, it
    // draws children 20 to 22.
    for (std::size_t i = first; i < first + count && i < report.Children.size(); ++i) {
        rows.push_back(ChildLine(report.Children[i]));
    }
    // RowHeight is passed on because ClassRowsOnPage divided the room by it; another height here
    // would make its count wrong.
    canvas.Table(y, {nameWidth, 74, 74, 74, 74, 74}, rows, 9, RowHeight);
}
