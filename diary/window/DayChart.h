// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/figures/DiaryData.h"

#include <QWidget>

#include <vector>

// Answers per day as bars on the left scale, the share right at the first try as a line on the
// right scale (0 to 100 %). Every measure comes from the font, so it scales with it and with
// the screen's resolution.
class DayChart : public QWidget {
    Q_OBJECT
public:
    // The bars' colour, the same on every desktop: light enough for the line over it, dark
    // enough on a dark base.
    static constexpr QRgb BarColor = 0x4a90e2;

    explicit DayChart(QWidget* parent = nullptr);

    void SetDays(std::vector<DayRow> days, const QString& summary);
    const std::vector<DayRow>& Days() const { return days_; }
    // The top of the answers scale: a round number at or above the busiest day.
    int ScaleTop() const { return scaleTop_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QRectF PlotArea() const;
    void DrawAxes(class QPainter& painter, const QRectF& plot) const;
    void DrawBars(QPainter& painter, const QRectF& plot) const;
    void DrawShare(QPainter& painter, const QRectF& plot) const;
    void DrawDayLabels(QPainter& painter, const QRectF& plot) const;

    std::vector<DayRow> days_;
    int scaleTop_ = 1;
};
