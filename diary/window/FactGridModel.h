// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/Exercise.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

// One grid of facts: the additions (rows: the first operand 0..19, columns: the second 0..19) or
// the subtractions (rows: the first operand, columns: the subtrahend 0..first). Each cell shows
// a short text on a colour and says a whole sentence to a screen reader and in its tooltip;
// the cells of a subtraction below 0 are empty and cannot be chosen.
class FactGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int Operands = 20;

    struct Cell {
        QString Text;     // in the cell: a mark, or "9/14"
        QString Sentence; // the tooltip and what a screen reader says
        QColor Fill;      // invalid: the view's own base
        bool Faded = false;
    };

    FactGridModel(bool addition, QObject* parent = nullptr);

    bool Addition() const { return addition_; }
    // The fact in the cell, nothing for a cell that is none.
    std::optional<Exercise> FactAt(const QModelIndex& index) const;
    // Each fact's cell as made by the function.
    void Fill(const std::function<Cell(const Exercise&)>& cellOf);
    const Cell* CellAt(const QModelIndex& index) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    static constexpr std::size_t CellIndex(int first, int second) {
        return static_cast<std::size_t>(first) * Operands + static_cast<std::size_t>(second);
    }

    bool addition_;
    std::vector<Cell> cells_;
};
