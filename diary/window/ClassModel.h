// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/figures/ClassSummary.h"
#include "diary/window/ChildKnown.h"

#include <QAbstractTableModel>
#include <QString>

#include <vector>

// The children of a class, one row each, in the order of their names.
class ClassModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int SortRole = Qt::UserRole;
    static constexpr int PlayerRole = Qt::UserRole + 1;
    enum Column {
        Name,
        LastPlayed,
        Days,
        Answers,
        FirstTry,
        Change,
        Played,
        MostMissed,
        Known, // facts in state знает, and the change over the period
        ColumnCount
    };

    explicit ClassModel(QObject* parent = nullptr);

    // The names index the rows' players.
    void SetRows(std::vector<ChildRow> rows, const std::vector<std::string>& names);
    // By the players' index; the column stays empty until they come.
    void SetKnown(std::vector<ChildKnown> known);
    // The row of the player, -1 when it has none.
    int RowOf(std::uint32_t player) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Row {
        ChildRow Child;
        QString Name;
    };
    QVariant Display(const Row& row, int column) const;
    QVariant SortValue(const Row& row, int index, int column) const;

    const ChildKnown* KnownOf(const Row& row) const;

    std::vector<Row> rows_;
    std::vector<ChildKnown> known_;
};

// The change of the share right at the first try, in percentage points; nothing when either
// stretch has no answers.
std::optional<int> ShareChange(const ChildRow& row);
