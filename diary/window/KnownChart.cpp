// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/window/KnownChart.h"

#include "diary/export/DiaryText.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Draws weekly counts as bars against a scale that ends on a round number. SetWeeks takes the
// data, derives the scale and refreshes the text for tooltip and screen reader; painting then only
// reads what it stored. PlotArea leaves margins for the labels, and paintEvent places bars, axes
// and text relative to it. The number of ticks feeds both the scale and the drawing, so the two
// stay in step.
constexpr int Ticks = 2;

// 1, 2, 5, 10, 20, 50, ... at or above the value.
int RoundUp(int value) {
    // Tries 1, 2, 5, then 10, 20, 50 and so on, and returns the first that is large enough: 37
    // gives 50, and 50 gives 50. Zero or less gives 1.
    for (int step = 1;; step *= 10) {
        for (const int factor : {1, 2, 5}) {
            if (step * factor >= value) {
                return step * factor;
            }
        }
    }
}

} // namespace

KnownChart::KnownChart(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Знает по неделям"));
    // Lets the keyboard reach the chart; paintEvent draws a frame to show that it has the focus.
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void KnownChart::SetWeeks(std::vector<KnownWeek> weeks) {
    weeks_ = std::move(weeks);
    int most = 0;
    for (const KnownWeek& week : weeks_) {
        most = std::max(most, week.Known);
    }
    // Rounds the height of one tick rather than the top, so that tick labels are whole numbers.
    // With 143 as the largest value, half rounded up is 72, which becomes 100, and the top is 200.
    // Counting at least 1 keeps the scale above zero when there are no weeks or all are zero.
    scaleTop_ = RoundUp((std::max(most, 1) + Ticks - 1) / Ticks) * Ticks;
    const QString numbers = NumbersText();
    setAccessibleDescription(numbers);
    setToolTip(numbers);
    update();
}

QString KnownChart::NumbersText() const {
    QStringList parts;
    for (const KnownWeek& week : weeks_) {
        parts.append(QStringLiteral("%1 — %2").arg(ShortDayText(week.End)).arg(week.Known));
    }
    return parts.isEmpty()
               ? QStringLiteral("Нет недель")
               : QStringLiteral("Знает на конец недели: ") + parts.join(QStringLiteral(", "));
}

QSize KnownChart::sizeHint() const {
    const int line = fontMetrics().height();
    return {line * 24, line * 7};
}

QSize KnownChart::minimumSizeHint() const {
    const int line = fontMetrics().height();
    return {line * 12, line * 6};
}

void KnownChart::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        // Both size hints are computed from the font, so the layout has to ask for them again.
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

QRectF KnownChart::PlotArea() const {
    const QFontMetricsF metrics(font());
    // The left margin fits the widest tick label, the top of the scale, plus one line height of
    // air.
    const qreal left = metrics.horizontalAdvance(QString::number(scaleTop_)) + metrics.height();
    return QRectF(rect()).adjusted(left, metrics.height() * 1.5, -metrics.height(),
                                   -metrics.height() * 1.5);
}

void KnownChart::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    const QRectF plot = PlotArea();
    // A widget smaller than its margins leaves no plot; returning here also keeps the slot width,
    // a divisor below, above zero.
    if (plot.width() <= 0 || plot.height() <= 0) {
        return;
    }
    const QFontMetricsF metrics(font());
    const qreal slot = plot.width() / qreal(std::max<std::size_t>(weeks_.size(), 1));
    // Bars fill 70% of their slot, but stay at least one pixel wide when many weeks crowd the
    // plot.
    const qreal bar = std::max<qreal>(slot * 0.7, 1.0);
    for (std::size_t i = 0; i < weeks_.size(); ++i) {
        const qreal height = plot.height() * weeks_.at(i).Known / scaleTop_;
        const qreal x = plot.left() + slot * qreal(i) + (slot - bar) / 2;
        painter.fillRect(QRectF(x, plot.bottom() - height, bar, height).toAlignedRect(),
                         QColor(BarColor));
    }
    painter.setPen(palette().color(QPalette::Text));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    const qreal gap = metrics.height() / 3;
    for (int tick = 0; tick <= Ticks; ++tick) {
        const qreal y = plot.bottom() - plot.height() * tick / Ticks;
        painter.drawText(QRectF(0, y - metrics.height() / 2, plot.left() - gap, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(scaleTop_ * tick / Ticks));
    }
    painter.drawText(QRectF(0, 0, width(), plot.top() - gap), Qt::AlignLeft | Qt::AlignBottom,
                     QStringLiteral("Знает на конец недели"));
    const qreal labelWidth = metrics.horizontalAdvance(QStringLiteral("00.00")) * 1.4;
    // Labels every so many weeks that neighbours do not overlap: a 42-pixel label over 20-pixel
    // slots gives 2 + 1 = 3, over 60-pixel slots 0 + 1 = 1.
    const auto every = std::max<std::size_t>(1, std::size_t(labelWidth / slot) + 1);
    // Counted back from the last week, so that the week under way is always labelled.
    for (std::size_t back = 0; back < weeks_.size(); back += every) {
        // With ten weeks and a step of 3 this visits 9, 6, 3 and 0. An empty list never enters the
        // loop, so the unsigned subtraction cannot wrap.
        const std::size_t i = weeks_.size() - 1 - back;
        const qreal centre = plot.left() + slot * (qreal(i) + 0.5);
        painter.drawText(
            QRectF(centre - labelWidth / 2, plot.bottom() + gap / 2, labelWidth, metrics.height()),
            Qt::AlignCenter, ShortDayText(weeks_.at(i).End));
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().highlight(), 1, Qt::DotLine));
        // The half-pixel inset puts the one-pixel line inside the widget, where its right and
        // bottom edges are not clipped.
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}
