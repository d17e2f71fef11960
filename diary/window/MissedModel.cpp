// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/window/MissedModel.h"

#include "diary/export/DiaryText.h"

#include <limits>

namespace {

// Presents missed exercises as a read-only table for Qt views. StandardColumns describes the
// columns as data, pairing the text of a cell with a separate sort key, and the constructor stores
// that list once. SetExercises swaps the rows, while data and headerData look up the column and
// let it answer. A view that sorts must use SortRole, since the displayed text would put 10 before
// 9.
constexpr Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;

QString Count(int count) {
    return QString::number(count);
}

std::vector<MissedModel::Column> StandardColumns() {
    // The position in this list is the column number. DueAgainColumn in the header points at the
    // last entry by its index, so inserting or moving a column means changing it too.
    return {
        {QStringLiteral("Язык"), [](const MissedExercise& e) { return LanguageName(e.Language); },
         [](const MissedExercise& e) { return int(e.Language); }, Left},
        {QStringLiteral("Пример"), &ExerciseText,
         // In the order of the numbers, not of their text.
         [](const MissedExercise& e) {
             // Groups by first operand, then additions before subtractions, then by second
             // operand: 7 + 5 gives 705, 7 − 5 gives 755. The groups stay apart only while the
             // second operand is below 50.
             return e.Asked.FirstOperand * 100 + e.Asked.SecondMagnitude +
                    (e.Asked.Addition ? 0 : 50);
         },
         Left},
        {QStringLiteral("Спрошено"), [](const MissedExercise& e) { return Count(e.TimesAsked); },
         [](const MissedExercise& e) { return e.TimesAsked; }},
        {QStringLiteral("Неверно"), [](const MissedExercise& e) { return Count(e.Wrong); },
         [](const MissedExercise& e) { return e.Wrong; }},
        {QStringLiteral("Последний раз"),
         [](const MissedExercise& e) { return MomentText(e.LastAsked); },
         [](const MissedExercise& e) { return qlonglong(e.LastAsked.UtcMs); }, Left},
        {QStringLiteral("Последний ответ"),
         [](const MissedExercise& e) {
             return e.LastRightAtOnce ? QStringLiteral("сразу верно") : QStringLiteral("с ошибкой");
         },
         [](const MissedExercise& e) { return e.LastRightAtOnce; }, Left},
        {QStringLiteral("Снова"),
         [](const MissedExercise& e) {
             return e.DueAgain ? DayText(*e.DueAgain) : QStringLiteral("выучено");
         },
         // The learnt ones after every date.
         [](const MissedExercise& e) {
             // Both branches have the same type, so sorting compares plain numbers; the largest
             // possible value stands for an exercise without a date.
             return e.DueAgain ? qlonglong(DayNumber(*e.DueAgain))
                               : std::numeric_limits<qlonglong>::max();
         },
         Left},
    };
}

} // namespace

MissedModel::MissedModel(QObject* parent)
    : QAbstractTableModel(parent), columns_(StandardColumns()) {}

void MissedModel::SetExercises(std::vector<MissedExercise> exercises) {
    // The swap must stay between begin and end: views drop their old indexes on the reset, which
    // could otherwise point past the new rows.
    beginResetModel();
    exercises_ = std::move(exercises);
    endResetModel();
}

int MissedModel::rowCount(const QModelIndex& parent) const {
    // A table has no children, so a valid parent reports none; otherwise a tree-like view would
    // find rows beneath each cell.
    return parent.isValid() ? 0 : int(exercises_.size());
}

int MissedModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant MissedModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) {
        return {};
    }
    const MissedExercise& exercise = exercises_.at(std::size_t(index.row()));
    const Column& column = columns_.at(std::size_t(index.column()));
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return column.Text(exercise);
    case SortRole:
        // Ties keep the ranking: most often wrong first.
        return column.SortKey(exercise);
    case Qt::TextAlignmentRole:
        return QVariant(column.Alignment);
    default:
        return {};
    }
}

QVariant MissedModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < columnCount()) {
        return columns_.at(std::size_t(section)).Header;
    }
    // The rest, such as row numbers in the vertical header, comes from Qt's defaults.
    return QAbstractTableModel::headerData(section, orientation, role);
}
