// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/report/PageCanvas.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <numeric>

namespace {

// Qt's PDF writer on Windows tells a family's faces apart by the family's name alone, so that
// after one bold heading every word would be bold: there the headings stand out by size only.
#ifdef Q_OS_WIN
constexpr bool BoldFaces = false;
#else
constexpr bool BoldFaces = true;
#endif

} // namespace

QFont PageCanvas::Font(int points, bool bold) {
    // Fonts with Cyrillic letters that the Linux packages depend on and that Windows has.
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("DejaVu Sans")});
    // In pixels, because the painter is already scaled to points. A size in points would be
    // converted by the device's resolution and then scaled once more.
    font.setPixelSize(points);
    font.setBold(bold && BoldFaces);
    return font;
}

void PageCanvas::Text(const QRectF& box, Qt::Alignment align, const QString& text,
                      const QFont& font) {
    painter_.setFont(font);
    painter_.setPen(Qt::black);
    // Measured for the device painted on, in the same unscaled units as the box, so that the two
    // widths compare.
    const QFontMetricsF metrics(font, painter_.device());
    const QString shown = metrics.horizontalAdvance(text) > box.width()
                              ? metrics.elidedText(text, Qt::ElideRight, box.width())
                              : text;
    // A line break within the text is drawn as a space, so a cell never spills into the row below.
    painter_.drawText(box, static_cast<int>(align.toInt()) | Qt::TextSingleLine, shown);
}

void PageCanvas::Line(QPointF from, QPointF to, double width) {
    painter_.setPen(QPen(Qt::black, width));
    painter_.drawLine(from, to);
}

double PageCanvas::Table(double top, const std::vector<double>& widths,
                         const std::vector<QStringList>& rows, int points, double rowHeight) {
    const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
    double y = top;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const QFont font = Font(points, r == 0);
        double x = 0;
        // The shorter of the two decides: a short row leaves its last columns blank, and cells
        // beyond the given widths are not drawn.
        for (std::size_t c = 0; c < widths.size() && c < static_cast<std::size_t>(rows[r].size());
             ++c) {
            const Qt::Alignment align =
                (c == 0 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter;
            // Two units stay free on either side, so a column of 50 has 46 for its text.
            Text(QRectF(x + 2, y, widths[c] - 4, rowHeight), align,
                 rows[r][static_cast<qsizetype>(c)], font);
            x += widths[c];
        }
        y += rowHeight;
        // y has already moved on, so the rule lies under the row just written, and spans all the
        // columns even when the row is short. The heading's rule is heavier.
        Line({0, y}, {total, y}, r == 0 ? 0.8 : 0.3);
    }
    // Without rows this is the given top.
    return y;
}

void PageCanvas::Mark(const QRectF& cell, FactState state) {
    // The middle 56% of the cell: a cell of 12 is inset by 2.64 on each side and leaves 6.72 for
    // the mark.
    const QRectF box = cell.adjusted(cell.width() * 0.22, cell.height() * 0.22,
                                     -cell.width() * 0.22, -cell.height() * 0.22);
    painter_.setPen(QPen(Qt::black, 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The tick is an open path, which a brush left by the caller would fill as a closed shape.
    painter_.setBrush(Qt::NoBrush);
    switch (state) {
    case FactState::Fluent: {
        QPainterPath tick;
        tick.moveTo(box.left(), box.center().y());
        tick.lineTo(box.left() + box.width() * 0.38, box.bottom());
        tick.lineTo(box.right(), box.top());
        painter_.drawPath(tick);
        break;
    }
    case FactState::Learning:
        painter_.setBrush(Qt::black);
        painter_.setPen(Qt::NoPen);
        // Both radii come from the width, so the dot is round whatever the cell's height; a cell
        // of 12 gives a radius of 1.2.
        painter_.drawEllipse(cell.center(), cell.width() * 0.1, cell.width() * 0.1);
        break;
    case FactState::NeedsWork:
        painter_.drawLine(box.topLeft(), box.bottomRight());
        painter_.drawLine(box.topRight(), box.bottomLeft());
        break;
    case FactState::NeverAsked:
        break;
    }
}
