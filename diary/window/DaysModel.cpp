// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/window/DaysModel.h"

#include "diary/export/DiaryText.h"

// Keeps the days oldest first, as they are given, and turns the order round only in data, so row 0
// is the newest day. Text makes the words for both the cell and the screen reader, and Title
// serves the header here and the chart's legend. SetDays replaces everything at once.
DaysModel::DaysModel(QObject* parent) : QAbstractTableModel(parent) {}

void DaysModel::SetDays(std::vector<DayRow> days) {
    // The reset has to enclose the change, so that views drop their indexes before rows vanish.
    beginResetModel();
    days_ = std::move(days);
    endResetModel();
}

int DaysModel::rowCount(const QModelIndex& parent) const {
    // Cells have no children; the table is flat.
    return parent.isValid() ? 0 : int(days_.size());
}

int DaysModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QString DaysModel::Text(const DayRow& day, int column) const {
    // Handled before the check for an empty day, which would otherwise remove the date too.
    if (column == Day) {
        return DayText(day.Day);
    }
    // Both must be zero: a day with time played but no answers still shows its figures.
    if (day.Answers == 0 && day.PlayedMs == 0) {
        return {};
    }
    switch (column) {
    case Answers:
        return QString::number(day.Answers);
    case FirstTry:
        return PercentText(day.RightFirstTry, day.Answers);
    case MedianTime:
        return SecondsText(day.MedianFirstEnterMs);
    case Played:
        return PlayedText(day.PlayedMs);
    default:
        return {};
    }
}

QVariant DaysModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    // With five days, row 0 reads element 4 and row 4 element 0. The row check above keeps this
    // unsigned subtraction from wrapping round.
    const DayRow& day = days_.at(days_.size() - 1 - std::size_t(index.row()));
    switch (role) {
    case Qt::DisplayRole:
        return Text(day, index.column());
    case Qt::AccessibleTextRole:
        // An empty cell would be read as nothing at all.
        if (index.column() == Answers && day.Answers == 0 && day.PlayedMs == 0) {
            // Said in the answers column alone, so an empty day is announced once and not in every
            // cell.
            return QStringLiteral("не играл");
        }
        return Text(day, index.column());
    case Qt::TextAlignmentRole:
        return index.column() == Day ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                     : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant DaysModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Must stand before the next check, which passes every role but the display one to the base
    // class.
    if (orientation == Qt::Horizontal && role == Qt::ToolTipRole && section == Answers) {
        return QStringLiteral("Примеры, на которые был дан ответ: верно сразу, верно со второй "
                              "попытки, с показанным решением или оставленные после «Попробуй "
                              "еще раз»; каждый считается один раз.");
    }
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return Title(section);
}

QString DaysModel::Title(int column) {
    switch (column) {
    case Day:
        return QStringLiteral("День");
    case Answers:
        return QStringLiteral("Примеров");
    case FirstTry:
        return QStringLiteral("С первой попытки");
    case MedianTime:
        return QStringLiteral("Время ответа (медиана)");
    case Played:
        return QStringLiteral("Время игры");
    default:
        return {};
    }
}
