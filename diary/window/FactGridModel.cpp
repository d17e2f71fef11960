// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/window/FactGridModel.h"

#include <QBrush>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>

// Holds the facts of one operation as a square table, the row being the first operand and the
// column the second, and answers a view's questions about it. FactAt decides which cells are
// facts; CellAt, data and flags go through it, so a cell without a fact has neither content nor
// selection. Fill makes the contents anew and tells the views. Until the first Fill there are no
// cells, though the table already has its full size.
FactGridModel::FactGridModel(bool addition, QObject* parent)
    : QAbstractTableModel(parent), addition_(addition) {}

std::optional<Exercise> FactGridModel::FactAt(const QModelIndex& index) const {
    // The bounds are tested first, so CanBeAsked only sees operands from 0 to 19.
    if (!index.isValid() || index.row() >= Operands || index.column() >= Operands ||
        !CanBeAsked(index.row(), index.column(), addition_)) {
        return std::nullopt;
    }
    return Exercise{index.row(), index.column(), addition_};
}

void FactGridModel::Fill(const std::function<Cell(const Exercise&)>& cellOf) {
    // CellIndex(20, 0) is 20 * 20 + 0 = 400, one past the last cell, 399. Cells that are no fact
    // stay blank.
    cells_.assign(CellIndex(Operands, 0), Cell{});
    for (int first = 0; first < Operands; ++first) {
        for (int second = 0; second < Operands; ++second) {
            if (CanBeAsked(first, second, addition_)) {
                cells_.at(CellIndex(first, second)) = cellOf({first, second, addition_});
            }
        }
    }
    // The table's size never changes, so a data change is enough, and the views keep their chosen
    // cell, which a model reset would clear.
    emit dataChanged(index(0, 0), index(Operands - 1, Operands - 1));
}

const FactGridModel::Cell* FactGridModel::CellAt(const QModelIndex& index) const {
    // Before the first Fill, at() would throw on the empty vector. The pointer is good only until
    // the next Fill replaces the cells.
    if (!FactAt(index) || cells_.empty()) {
        return nullptr;
    }
    return &cells_.at(CellIndex(index.row(), index.column()));
}

int FactGridModel::rowCount(const QModelIndex& parent) const {
    // A cell has no children: Qt expects 0 for a valid parent in a table.
    return parent.isValid() ? 0 : Operands;
}

int FactGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Operands;
}

QVariant FactGridModel::data(const QModelIndex& index, int role) const {
    const Cell* cell = CellAt(index);
    if (cell == nullptr) {
        // No fact there: the window's colour, so the grid ends at the diagonal.
        return role == Qt::BackgroundRole && index.isValid()
                   ? QVariant(QGuiApplication::palette().window())
                   : QVariant();
    }
    switch (role) {
    case Qt::DisplayRole:
        return cell->Text;
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        return cell->Sentence;
    case Qt::BackgroundRole:
        // The fill goes first: a faded cell that has a colour keeps it, and only one without is
        // hatched.
        if (cell->Fill.isValid()) {
            return QBrush(cell->Fill);
        }
        // Hatched, so that a fact above the limit never asked differs from one within it.
        return cell->Faded ? QVariant(QBrush(QColor(0xb0, 0xb0, 0xb0), Qt::BDiagPattern))
                           : QVariant();
    case Qt::ForegroundRole:
        // Dark on every fill, grey where the fact lies above the limit.
        if (cell->Faded) {
            return QBrush(QColor(0x70, 0x70, 0x70));
        }
        // Without a fill the view's palette picks the text colour to suit its own base.
        return cell->Fill.isValid() ? QVariant(QBrush(Qt::black)) : QVariant();
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::FontRole: {
        QFont font = QGuiApplication::font();
        font.setBold(true);
        return font;
    }
    default:
        return {};
    }
}

Qt::ItemFlags FactGridModel::flags(const QModelIndex& index) const {
    return FactAt(index) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QVariant FactGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != Qt::ToolTipRole) {
        return {};
    }
    if (orientation == Qt::Vertical || role == Qt::DisplayRole) {
        return QString::number(section);
    }
    // Only column headers get the sign in words, so row 7 and "плюс 5" are heard together as a
    // sum.
    return (addition_ ? QStringLiteral("плюс %1") : QStringLiteral("минус %1")).arg(section);
}
