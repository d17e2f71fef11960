// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/window/DayChart.h"

#include "diary/export/DiaryText.h"
#include "diary/window/DaysModel.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// 1, 2, 5, 10, 20, 50, ... at or above the value.
int RoundUp(int value) {
    // Tries 1, 2 and 5 times each power of ten. For 7 the first round fails at 5, step becomes 10,
    // and 10 is returned. Zero and negative values give 1.
    int step = 1;
    while (true) {
        for (const int factor : {1, 2, 5}) {
            if (step * factor >= value) {
                return step * factor;
            }
        }
        step *= 10;
    }
}

// The number of intervals on both scales, which makes five labels: 0, 25, 50, 75 and 100 % on the
// right.
constexpr int Ticks = 4;

} // namespace

// Draws what SetDays last stored and computes nothing from the journals itself. It takes keyboard
// focus although it has no keys of its own, so that a screen reader can reach the summary set as
// its description.
DayChart::DayChart(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("График по дням"));
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void DayChart::SetDays(std::vector<DayRow> days, const QString& summary) {
    days_ = std::move(days);
    // The scale's top is found per tick. With 23 answers on the busiest day, 23 / 4 rounded up is
    // 6, which becomes 10, so the top is 40. Without any answers the count is taken as 1 and the
    // top is 4, which keeps DrawBars from dividing by zero.
    int busiest = 0;
    for (const DayRow& day : days_) {
        busiest = std::max(busiest, day.Answers);
    }
    // A whole step per tick, so every label is a whole number.
    scaleTop_ = RoundUp((std::max(busiest, 1) + Ticks - 1) / Ticks) * Ticks;
    setAccessibleDescription(summary);
    setToolTip(summary);
    update();
}

QSize DayChart::sizeHint() const {
    const int line = fontMetrics().height();
    return {line * 36, line * 14};
}

QSize DayChart::minimumSizeHint() const {
    const int line = fontMetrics().height();
    return {line * 16, line * 8};
}

void DayChart::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        // The size hints are measured in text lines, so the layout has to ask for them again.
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

// The rectangle left for bars and line once the labels have their room. The left margin fits the
// widest answers label, so it changes with the scale's top.
QRectF DayChart::PlotArea() const {
    const QFontMetricsF metrics(font());
    const qreal left = metrics.horizontalAdvance(QString::number(scaleTop_)) + metrics.height();
    const qreal right = metrics.horizontalAdvance(QStringLiteral("100 %")) + metrics.height();
    const qreal top = metrics.height() * 2;
    // The day labels use the space from 0.25 to 1.25 lines below the axis, and the axis title the
    // last line of the 2.5.
    const qreal bottom = metrics.height() * 2.5;
    return QRectF(rect()).adjusted(left, top, -right, -bottom);
}

void DayChart::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().base());
    const QRectF plot = PlotArea();
    // In a very small widget the margins can exceed its size; only the background is painted then.
    if (plot.width() <= 0 || plot.height() <= 0) {
        return;
    }
    // The order is the stacking: the line has to lie over the bars, and the axes over both.
    DrawBars(painter, plot);
    DrawShare(painter, plot);
    DrawAxes(painter, plot);
    DrawDayLabels(painter, plot);
    if (hasFocus()) {
        // Half a pixel inwards puts the one-pixel frame on pixel centres, inside the widget's
        // edge.
        painter.setPen(QPen(palette().highlight(), 1, Qt::DotLine));
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

void DayChart::DrawAxes(QPainter& painter, const QRectF& plot) const {
    const QFontMetricsF metrics(font());
    const qreal gap = metrics.height() / 3;
    painter.setPen(palette().color(QPalette::Text));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    painter.drawLine(plot.bottomRight(), plot.topRight());
    for (int tick = 0; tick <= Ticks; ++tick) {
        const qreal y = plot.bottom() - plot.height() * tick / Ticks;
        const QRectF label(0, y - metrics.height() / 2, plot.left() - gap, metrics.height());
        painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(scaleTop_ * tick / Ticks));
        // The rectangle reaches beyond the widget, which does no harm as the text is aligned to
        // its left; the right margin was measured for "100 %".
        const QRectF share(plot.right() + gap, y - metrics.height() / 2, width(), metrics.height());
        painter.drawText(share, Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("%1 %").arg(100 * tick / Ticks));
    }
    const QRectF titles(0, 0, width(), plot.top() - gap);
    // The titles double as the legend: the left one has the bars' colour, the right one the line's
    // colour and its dot.
    painter.setPen(QColor(BarColor));
    painter.drawText(titles, Qt::AlignLeft | Qt::AlignBottom, DaysModel::Title(DaysModel::Answers));
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(titles, Qt::AlignRight | Qt::AlignBottom,
                     DaysModel::Title(DaysModel::FirstTry) + QStringLiteral(" ●"));
}

void DayChart::DrawBars(QPainter& painter, const QRectF& plot) const {
    if (days_.empty()) {
        return;
    }
    const qreal slot = plot.width() / qreal(days_.size());
    // A bar takes 70 % of its day's slot and is centred in it, but is at least one pixel wide, so
    // long periods do not lose their bars.
    const qreal bar = std::max<qreal>(slot * 0.7, 1.0);
    const QColor fill(BarColor);
    for (std::size_t i = 0; i < days_.size(); ++i) {
        const qreal height = plot.height() * days_.at(i).Answers / scaleTop_;
        const qreal x = plot.left() + slot * qreal(i) + (slot - bar) / 2;
        // Whole pixels, so that a bar is one colour up to its edges.
        painter.fillRect(QRectF(x, plot.bottom() - height, bar, height).toAlignedRect(), fill);
    }
}

void DayChart::DrawShare(QPainter& painter, const QRectF& plot) const {
    const qreal slot = plot.width() / qreal(std::max<std::size_t>(days_.size(), 1));
    QPainterPath line;
    std::vector<QPointF> points;
    for (std::size_t i = 0; i < days_.size(); ++i) {
        const DayRow& day = days_.at(i);
        // A day without answers has no share, and dividing by its count is impossible. The line
        // runs straight from the day before the gap to the day after it.
        if (day.Answers == 0) {
            continue;
        }
        // The point sits in the middle of its day's slot, above the bar's centre. With 3 of 4
        // right it lies at three quarters of the plot's height.
        const QPointF point(plot.left() + slot * (qreal(i) + 0.5),
                            plot.bottom() - plot.height() * day.RightFirstTry / day.Answers);
        if (points.empty()) {
            line.moveTo(point);
        } else {
            line.lineTo(point);
        }
        points.push_back(point);
    }
    const qreal width = std::max<qreal>(fontMetrics().height() / 8.0, 1.5);
    painter.setPen(QPen(palette().color(QPalette::Text), width));
    // Drawn while the painter still has no brush; with one set, the path would be filled as a
    // shape.
    painter.drawPath(line);
    painter.setBrush(palette().color(QPalette::Text));
    // Dots are three line widths across, so they appear only where at least one width stays free
    // between neighbours: at width 2 they are 6 across and need slots of 8.
    if (slot >= width * 4) {
        for (const QPointF& point : points) {
            painter.drawEllipse(point, width * 1.5, width * 1.5);
        }
    }
    // The painter is shared with the later steps. A brush left behind would make the focus frame
    // in paintEvent a filled rectangle over the whole chart.
    painter.setBrush(Qt::NoBrush);
}

void DayChart::DrawDayLabels(QPainter& painter, const QRectF& plot) const {
    if (days_.empty()) {
        return;
    }
    const QFontMetricsF metrics(font());
    const qreal labelWidth = metrics.horizontalAdvance(QStringLiteral("00.00")) * 1.5;
    const qreal slot = plot.width() / qreal(days_.size());
    // The quotient is cut to a whole number and one is added, so labels cannot overlap. With
    // labels 60 wide and slots of 25, 2.4 becomes 3, and labels stand 75 apart.
    const auto every = std::max<std::size_t>(1, std::size_t(labelWidth / slot) + 1);
    painter.setPen(palette().color(QPalette::Text));
    // Counted back from the last day, so that today is always labelled.
    for (std::size_t back = 0; back < days_.size(); back += every) {
        const std::size_t i = days_.size() - 1 - back;
        const qreal centre = plot.left() + slot * (qreal(i) + 0.5);
        const QRectF label(centre - labelWidth / 2, plot.bottom() + metrics.height() / 4,
                           labelWidth, metrics.height());
        painter.drawText(label, Qt::AlignCenter, ShortDayText(days_.at(i).Day));
    }
    painter.drawText(QRectF(plot.left(), plot.bottom(), plot.width(), metrics.height() * 2.5),
                     Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("День"));
}
