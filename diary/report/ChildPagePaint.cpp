// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/export/DiaryText.h"
#include "diary/report/PagePaint.h"

namespace {

// Paints one child's page of the weekly report from top to bottom: name and week, a table by day,
// a table of the week against the one before, the fact grids and two lists side by side. Each
// block is given the height at which it starts, and the tables and grids return the height from
// which the next one is placed, so the order of the calls is the order on the page. Figures with
// nothing behind them appear as a dash.
constexpr double DayLabelWidth = 86;

QString Played(std::int64_t ms) {
    return ms > 0 ? PlayedText(ms) : QStringLiteral("—");
}

// The dash keeps a day without answers apart from one where none was right at first try, and
// spares PercentText a share of zero answers.
QString AtOnce(int right, int answers) {
    return answers > 0 ? PercentText(right, answers) : QStringLiteral("—");
}

double PaintDays(PageCanvas& canvas, double top, const ChildPage& page) {
    // The width left by the labels is split for a week of seven days: an area 506 wide gives (506
    // - 86) / 7 = 60 for each.
    const double dayWidth = (canvas.Area().width() - DayLabelWidth) / 7;
    std::vector<double> widths{DayLabelWidth};
    QStringList heading{QStringLiteral("День")};
    QStringList played{QStringLiteral("Время игры")};
    QStringList answers{QStringLiteral("Примеров")};
    QStringList atOnce{QStringLiteral("Сразу верно")};
    // The table is built sideways: every day adds one width and one cell to each of the four rows,
    // so they must grow together to stay equally long.
    for (const DayRow& day : page.Days) {
        widths.push_back(dayWidth);
        heading << DayText(day.Day).left(4) + ShortDayText(day.Day);
        played << Played(day.PlayedMs);
        answers << QString::number(day.Answers);
        atOnce << AtOnce(day.RightFirstTry, day.Answers);
    }
    return canvas.Table(top, widths, {heading, played, answers, atOnce});
}

// The cells follow the order of the headings in PaintWeeks; a figure added or moved here needs the
// same there.
QStringList WeekRow(const QString& name, const WeekFigures& figures) {
    return {name,
            Played(figures.PlayedMs),
            QString::number(figures.Answers),
            AtOnce(figures.RightFirstTry, figures.Answers),
            QString::number(figures.DaysPlayed),
            QString::number(figures.Known)};
}

double PaintWeeks(PageCanvas& canvas, double top, const ChildPage& page, const ReportWeek& week) {
    const double width = canvas.Area().width();
    const double first = 150;
    const double rest = (width - first) / 5;
    return canvas.Table(
        top, {first, rest, rest, rest, rest, rest},
        {{QString(), QStringLiteral("Время игры"), QStringLiteral("Примеров"),
          QStringLiteral("Сразу верно"), QStringLiteral("Дней с игрой"), QStringLiteral("Знает")},
         WeekRow(QStringLiteral("Эта неделя, ") + WeekSpanText(week, false), page.Week),
         WeekRow(QStringLiteral("Неделя до неё, ") + WeekSpanText(week.Before(), false),
                 page.Before)});
}

// Only the left, top and width of the box count; the list grows downwards from its top, and the
// caller passes a height of 0. Lines start 17 below the top and 12.5 apart, so the third one is at
// 42.
void PaintList(PageCanvas& canvas, QRectF box, const QString& heading, const QStringList& lines) {
    canvas.Text(QRectF(box.left(), box.top(), box.width(), 15), Qt::AlignLeft | Qt::AlignVCenter,
                heading, PageCanvas::Font(11, true));
    const QFont font = PageCanvas::Font(9);
    double y = box.top() + 17;
    // The conditional makes a list of its own, which the loop keeps alive until its end, so the
    // single dash for an empty list is no dangling temporary.
    for (const QString& line : lines.isEmpty() ? QStringList{QStringLiteral("—")} : lines) {
        canvas.Text(QRectF(box.left(), y, box.width(), 12), Qt::AlignLeft | Qt::AlignVCenter, line,
                    font);
        y += 12.5;
    }
}

} // namespace

void PaintChildPage(PageCanvas& canvas, const WeekReport& report, const ChildPage& page) {
    const double width = canvas.Area().width();
    canvas.Text(QRectF(0, 0, width, 22), Qt::AlignLeft | Qt::AlignVCenter,
                QString::fromStdString(page.Name), PageCanvas::Font(18, true));
    canvas.Text(QRectF(0, 24, width, 14), Qt::AlignLeft | Qt::AlignVCenter,
                WeekTitleText(report.Week), PageCanvas::Font(11));
    // The name ends at 22 and the week's line at 38, so 46 leaves a gap of 8 above the first
    // table.
    double y = PaintDays(canvas, 46, page);
    y = PaintWeeks(canvas, y + 10, page, report.Week);
    y = PaintFactGrids(canvas, y + 12, page.Facts, report.QuickSeconds);
    QStringList learned;
    for (const Exercise& fact : page.Learned) {
        learned << AskedText(fact);
    }
    QStringList repeat;
    for (const RepeatFact& fact : page.Repeat) {
        repeat << QStringLiteral("%1   (ошибок: %2)").arg(AskedText(fact.Fact)).arg(fact.Missed);
    }
    // Two equal columns with 18 between them: a width of 518 gives 250 each, the second starting
    // at 268. Both start at the same height, so neither list moves the other.
    const double half = (width - 18) / 2;
    PaintList(canvas, QRectF(0, y + 10, half, 0), QStringLiteral("Выучил(а) за неделю"), learned);
    PaintList(canvas, QRectF(half + 18, y + 10, half, 0), QStringLiteral("Повторить"), repeat);
}
