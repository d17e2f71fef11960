// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/window/ClassModel.h"

#include "diary/export/DiaryText.h"
#include "diary/window/FactText.h"
#include "diary/window/PlayerNames.h"

#include <QCollator>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLocale>

#include <algorithm>

namespace {

// Rounded as PercentText rounds, so the change agrees with the shares shown.
int Percent(int part, int whole) {
    // Adds half of the whole before dividing, so halves round up: 1 of 8 gives 208 / 16 = 13. The
    // long long factors keep the products from overflowing int. The whole must not be 0.
    return static_cast<int>((200LL * part + whole) / (2LL * whole));
}

QString ChangeText(std::optional<int> change) {
    if (!change) {
        return {};
    }
    if (*change == 0) {
        return QStringLiteral("±0 п. п.");
    }
    // The minus sign, not a hyphen, as the diary writes its numbers.
    return (*change > 0 ? QStringLiteral("+%1 п. п.") : QStringLiteral("\u2212%1 п. п."))
        .arg(std::abs(*change));
}

QString MissedText(const std::vector<MissedExercise>& missed) {
    QStringList texts;
    for (const MissedExercise& exercise : missed) {
        texts.append(ExerciseText(exercise));
    }
    return texts.join(QStringLiteral(", "));
}

} // namespace

// Subtracts shares that are already rounded, so the change matches the two percentages a reader
// sees: 2 of 3 against 1 of 3 gives 67 - 33 = 34, though the exact difference is nearer 33. The
// check for no answers also keeps Percent from dividing by 0.
std::optional<int> ShareChange(const ChildRow& row) {
    if (row.Answers == 0 || row.PreviousAnswers == 0) {
        return std::nullopt;
    }
    return Percent(row.RightFirstTry, row.Answers) -
           Percent(row.PreviousRightFirstTry, row.PreviousAnswers);
}

ClassModel::ClassModel(QObject* parent) : QAbstractTableModel(parent) {}

// Each row's Player must be a valid index into names, which is not checked here. Known figures are
// kept apart from the rows and looked up by player, so SetRows and SetKnown may come in either
// order.
void ClassModel::SetRows(std::vector<ChildRow> rows, const std::vector<std::string>& names) {
    beginResetModel();
    rows_.clear();
    rows_.reserve(rows.size());
    for (ChildRow& child : rows) {
        QString name = QString::fromStdString(names[child.Player]);
        rows_.push_back({std::move(child), std::move(name)});
    }
    const QCollator collator(QLocale(QLocale::Russian, QLocale::Russia));
    // Sorting happens inside the model reset, so views never see the rows half ordered. SortValue
    // relies on this order for the name column.
    std::stable_sort(rows_.begin(), rows_.end(), [&collator](const Row& a, const Row& b) {
        return collator.compare(a.Name, b.Name) < 0;
    });
    endResetModel();
}

void ClassModel::SetKnown(std::vector<ChildKnown> known) {
    known_ = std::move(known);
    // With no rows the last index would be row -1, so there is nothing to announce.
    if (!rows_.empty()) {
        emit dataChanged(index(0, Known), index(rowCount() - 1, Known));
    }
}

// Null until figures for this player have come. The pointer leads into known_ and holds only until
// the next SetKnown.
const ChildKnown* ClassModel::KnownOf(const Row& row) const {
    return row.Child.Player < known_.size() ? &known_[row.Child.Player] : nullptr;
}

int ClassModel::RowOf(std::uint32_t player) const {
    const auto at = std::find_if(rows_.begin(), rows_.end(),
                                 [player](const Row& row) { return row.Child.Player == player; });
    return at == rows_.end() ? -1 : static_cast<int>(at - rows_.begin());
}

int ClassModel::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, so a valid parent gets 0; columnCount follows the same
    // rule.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ClassModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ClassModel::Display(const Row& row, int column) const {
    const ChildRow& child = row.Child;
    switch (column) {
    case Name:
        // Cut in the middle as in the diary's list of players; the tooltip and a screen reader
        // have it whole.
        return ShownName(row.Name, QFontMetrics(QGuiApplication::font()));
    case LastPlayed:
        return child.LastPlayed ? MomentText(*child.LastPlayed) : QStringLiteral("—");
    case Days:
        return child.DaysPlayed;
    case Answers:
        return child.Answers;
    case FirstTry:
        return PercentText(child.RightFirstTry, child.Answers);
    case Change:
        return ChangeText(ShareChange(child));
    case Played:
        return PlayedText(child.PlayedMs);
    case MostMissed:
        return MissedText(child.MostMissed);
    case Known:
        if (const ChildKnown* known = KnownOf(row)) {
            return QStringLiteral("%1 (%2)")
                .arg(known->Now)
                .arg(FactChangeText(known->Now - known->Before));
        }
        return {};
    default:
        return {};
    }
}

// Gives raw values in place of the shown text, so that numbers sort as numbers: as text, 10 would
// come before 9. Missing values get a number below the real ones, which keeps those children
// together at one end.
QVariant ClassModel::SortValue(const Row& row, int index, int column) const {
    const ChildRow& child = row.Child;
    switch (column) {
    case Name:
        return index; // the rows are in the order of the names
    case LastPlayed:
        return child.LastPlayed ? QVariant::fromValue(child.LastPlayed->UtcMs)
                                : QVariant::fromValue(std::int64_t{-1});
    case Days:
        return child.DaysPlayed;
    case Answers:
        return child.Answers;
    case FirstTry:
        // The exact share, not the rounded one, so 2 of 3 and 67 of 100 stay apart though both
        // show 67. A child without answers sorts below one with 0 right.
        return child.Answers == 0 ? -1.0 : double(child.RightFirstTry) / child.Answers;
    case Change:
        // A real change lies between -100 and 100, so -1000 sorts below them all.
        return ShareChange(child).value_or(-1000);
    case Played:
        return QVariant::fromValue(child.PlayedMs);
    case MostMissed:
        // Only the first exercise in the list counts, by how often it was wrong.
        return child.MostMissed.empty() ? 0 : child.MostMissed.front().Wrong;
    case Known:
        return KnownOf(row) != nullptr ? KnownOf(row)->Now : -1;
    default:
        return {};
    }
}

QVariant ClassModel::data(const QModelIndex& index, int role) const {
    // A row number left over from a longer list must not index past rows_.
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return Display(row, index.column());
    case SortRole:
        return SortValue(row, index.row(), index.column());
    case PlayerRole:
        // The player's index in the class, which stays the same however a view sorts the rows;
        // RowOf leads back from it to the row.
        return row.Child.Player;
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        // Display may cut a long name, so the whole one is given here; for other columns the empty
        // value leaves the choice to the view.
        return index.column() == Name ? QVariant(row.Name) : QVariant();
    case Qt::TextAlignmentRole:
        // The two columns of running text keep the view's own alignment; the rest are set to the
        // right so that their digits line up.
        return index.column() == Name || index.column() == MostMissed
                   ? QVariant()
                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant ClassModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    switch (section) {
    case Name:
        return QStringLiteral("Имя");
    case LastPlayed:
        return QStringLiteral("Последняя игра");
    case Days:
        return QStringLiteral("Дней");
    case Answers:
        return QStringLiteral("Примеров");
    case FirstTry:
        return QStringLiteral("С первой попытки");
    case Change:
        return QStringLiteral("Изменение");
    case Played:
        return QStringLiteral("Время игры");
    case MostMissed:
        return QStringLiteral("Чаще всего ошибки");
    case Known:
        return QStringLiteral("Знает");
    default:
        return {};
    }
}
