// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/report/PageCanvas.h"

#include <array>
#include <utility>

namespace {

// Paints two square grids side by side, addition on the left and subtraction on the right, with a
// legend under them. PaintFactGrids splits the canvas width between the grids and derives one cell
// size for both. A vertical position is handed down from step to step: PaintGrid returns where it
// ended, and the legend starts from there. The state of a fact is found in the map through
// FactIndex and shown twice, by the grey fill and by the canvas's mark.
constexpr int Operands = 20;
constexpr double GridGap = 18;
constexpr double HeadingHeight = 15;
// What a fact known is filled with: light enough for its tick to read on any printer.
const QColor KnownFill(215, 215, 215);

// One grid: the first operand down, the second across, the sign in the corner; a subtraction's
// row ends at its first operand.
double PaintGrid(PageCanvas& canvas, QPointF origin, double cell, const FactMap& facts,
                 bool addition) {
    QPainter& painter = canvas.Painter();
    // Font takes whole sizes, so the product is cut down: a cell of 12 gives 7 for the operands
    // (7.44) and 9 for the sign (9.6).
    const QFont label = PageCanvas::Font(static_cast<int>(cell * 0.62));
    const Qt::Alignment center = Qt::AlignCenter;
    canvas.Text(QRectF(origin, QSizeF(cell, cell)), center,
                addition ? QStringLiteral("+") : QStringLiteral("\u2212"),
                PageCanvas::Font(static_cast<int>(cell * 0.8), true));
    for (int i = 0; i < Operands; ++i) {
        // The sign's cell comes first in both directions, so operand 0 stands one cell in and
        // operand 19 twenty cells in.
        const double at = (i + 1) * cell;
        canvas.Text(QRectF(origin + QPointF(at, 0), QSizeF(cell, cell)), center, QString::number(i),
                    label);
        canvas.Text(QRectF(origin + QPointF(0, at), QSizeF(cell, cell)), center, QString::number(i),
                    label);
    }
    for (int first = 0; first < Operands; ++first) {
        // A subtraction never goes below zero: the row of 0 has one box, the row of 19 has twenty.
        const int columns = addition ? Operands : first + 1;
        for (int second = 0; second < columns; ++second) {
            const QRectF box(origin + QPointF((second + 1) * cell, (first + 1) * cell),
                             QSizeF(cell, cell));
            const FactState state =
                facts.Facts[static_cast<std::size_t>(FactIndex({first, second, addition}))].State;
            // Set anew for each box, since Mark leaves its own pen and brush in the painter.
            painter.setPen(QPen(QColor(90, 90, 90), 0.35));
            painter.setBrush(state == FactState::Fluent ? QBrush(KnownFill) : QBrush(Qt::NoBrush));
            painter.drawRect(box);
            // After the rectangle, whose fill would otherwise cover the mark.
            canvas.Mark(box, state);
        }
    }
    // The heading row and the twenty operand rows, whichever the operation.
    return origin.y() + (Operands + 1) * cell;
}

// The marks with their words, and what "quick" means on this page.
double PaintLegend(PageCanvas& canvas, double top, int quickSeconds) {
    const QFont font = PageCanvas::Font(9);
    constexpr double Box = 11;
    const std::array<std::pair<FactState, QString>, 4> items{{
        {FactState::Fluent, QStringLiteral("знает")},
        {FactState::Learning, QStringLiteral("учит")},
        {FactState::NeedsWork, QStringLiteral("ошибка")},
        {FactState::NeverAsked, QStringLiteral("пусто — не встречался")},
    }};
    double x = 0;
    for (const auto& [state, word] : items) {
        const QRectF box(x, top, Box, Box);
        canvas.Painter().setPen(QPen(QColor(90, 90, 90), 0.35));
        canvas.Painter().setBrush(state == FactState::Fluent ? QBrush(KnownFill)
                                                             : QBrush(Qt::NoBrush));
        canvas.Painter().drawRect(box);
        canvas.Mark(box, state);
        // Widths are fixed, not measured: the short words advance x by 11 + 4 + 50 + 6 = 71, so
        // the boxes start at 0, 71, 142 and 213.
        const double width = state == FactState::NeverAsked ? 120 : 50;
        canvas.Text(QRectF(x + Box + 4, top - 1, width, Box + 2), Qt::AlignLeft | Qt::AlignVCenter,
                    word, font);
        x += Box + 4 + width + 6;
    }
    const double second = top + Box + 4;
    canvas.Text(QRectF(0, second, canvas.Area().width(), 12), Qt::AlignLeft | Qt::AlignVCenter,
                QStringLiteral("Знает: последний раз верно сразу и с последней ошибки верно сразу "
                               "быстро (не дольше %1 с) в два разных дня.")
                    .arg(quickSeconds),
                PageCanvas::Font(8));
    return second + 12;
}

} // namespace

double PaintFactGrids(PageCanvas& canvas, double top, const FactMap& facts, int quickSeconds) {
    const double width = (canvas.Area().width() - GridGap) / 2;
    // The extra column holds the row operands. A canvas 523 wide leaves 252.5 for each grid and a
    // cell of about 12.02.
    const double cell = width / (Operands + 1);
    const QFont heading = PageCanvas::Font(11, true);
    canvas.Text(QRectF(0, top, width, HeadingHeight), Qt::AlignLeft | Qt::AlignVCenter,
                QStringLiteral("Сложение"), heading);
    canvas.Text(QRectF(width + GridGap, top, width, HeadingHeight),
                Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Вычитание"), heading);
    const double gridTop = top + HeadingHeight + 2;
    // The bottom is not needed here: both grids share the cell size and the number of rows, so the
    // second one's bottom serves for both.
    PaintGrid(canvas, {0, gridTop}, cell, facts, true);
    const double bottom = PaintGrid(canvas, {width + GridGap, gridTop}, cell, facts, false);
    return PaintLegend(canvas, bottom + 6, quickSeconds);
}
