// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/figures/DiaryData.h"

#include <QAbstractTableModel>

#include <vector>

// The days as a table, newest first, so a screen reader reads one day per row with its column
// headers. A day without play is an empty row under its date.
class DaysModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Day, Answers, FirstTry, MedianTime, Played, ColumnCount };

    explicit DaysModel(QObject* parent = nullptr);

    void SetDays(std::vector<DayRow> days);
    const std::vector<DayRow>& Days() const { return days_; } // oldest first

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // A column's header, which the chart's legend shares.
    static QString Title(int column);

private:
    QString Text(const DayRow& day, int column) const;

    std::vector<DayRow> days_;
};
