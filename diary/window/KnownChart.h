// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/figures/DiaryData.h"

#include <QWidget>

#include <vector>

// How many facts were known at the end of a week.
struct KnownWeek {
    LocalDay End; // the Sunday, or today for the week under way
    int Known = 0;
};

// The known facts at the end of each week as bars, oldest first; a screen reader gets the same
// numbers as the chart's description. Every measure comes from the font.
class KnownChart : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb BarColor = 0x4f9a4f;

    explicit KnownChart(QWidget* parent = nullptr);

    void SetWeeks(std::vector<KnownWeek> weeks);
    const std::vector<KnownWeek>& Weeks() const { return weeks_; }
    // "Знает на конец недели: 27.12 — 131, 03.01 — 143"
    QString NumbersText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QRectF PlotArea() const;

    std::vector<KnownWeek> weeks_;
    int scaleTop_ = 1;
};
