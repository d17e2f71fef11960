// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/facts/FactStates.h"

#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

// A page being painted, in points from the top left corner of the printable area: the painter
// is scaled so that a unit is a point, and so a font's pixel is a point too.
class PageCanvas {
public:
    PageCanvas(QPainter& painter, const QSizeF& area) : painter_(painter), area_(area) {}

    QSizeF Area() const { return area_; }
    QPainter& Painter() { return painter_; }

    static QFont Font(int points, bool bold = false);
    // The text within the box, cut with "…" when it is wider.
    void Text(const QRectF& box, Qt::Alignment align, const QString& text, const QFont& font);
    void Line(QPointF from, QPointF to, double width = 0.5);
    // A table of rows of cells, the first row a heading in bold, the columns as wide as given
    // (the first left-aligned, the others centred); returns its bottom.
    double Table(double top, const std::vector<double>& widths,
                 const std::vector<QStringList>& rows, int points = 9, double rowHeight = 14);

    // The mark that tells the state without colour: ✓, ·, ×, none for a fact never asked.
    void Mark(const QRectF& cell, FactState state);

private:
    QPainter& painter_;
    QSizeF area_;
};

// The grids and their legend below, from the top; returns the bottom.
double PaintFactGrids(PageCanvas& canvas, double top, const FactMap& facts, int quickSeconds);
