// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/figures/DiaryData.h"

#include <QAbstractTableModel>

#include <functional>
#include <vector>

// The missed exercises, one per row in the order given (most often wrong first). Each column is
// a header with the cell's text and its sort key, so a column is added in one place.
class MissedModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int SortRole = Qt::UserRole;
    // The last of the standard columns: when the trainer asks the exercise again.
    static constexpr int DueAgainColumn = 6;

    struct Column {
        QString Header;
        std::function<QString(const MissedExercise&)> Text;
        std::function<QVariant(const MissedExercise&)> SortKey;
        Qt::Alignment Alignment = Qt::AlignRight | Qt::AlignVCenter;
    };

    explicit MissedModel(QObject* parent = nullptr);

    void SetExercises(std::vector<MissedExercise> exercises);
    const std::vector<MissedExercise>& Exercises() const { return exercises_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<Column> columns_;
    std::vector<MissedExercise> exercises_;
};
