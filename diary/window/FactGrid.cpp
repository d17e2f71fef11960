// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/window/FactGrid.h"

#include "diary/window/FactGridModel.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

// Turns a plain table view into a read-only grid of one size of cell, measured from the view's own
// font at the time of the call.
void SetUpFactGrid(QTableView* grid, FactGridModel* model, const QString& widestText) {
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab then leaves the grid for the next control instead of walking through its cells.
    grid->setTabKeyNavigation(false);
    grid->setWordWrap(false);
    grid->setCornerButtonEnabled(false);
    const QFontMetrics metrics = grid->fontMetrics();
    const int height = metrics.height() + metrics.height() / 3;
    QFont bold = grid->font();
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    // Measured in bold because the model's cells are drawn bold. With a height of 24, a text 9
    // wide needs 9 + 8 = 17, so the height wins and the cell is square.
    const int width = std::max({height, boldMetrics.horizontalAdvance(widestText) + height / 3,
                                boldMetrics.horizontalAdvance(QStringLiteral("19")) + height / 3});
    for (QHeaderView* header : {grid->horizontalHeader(), grid->verticalHeader()}) {
        header->setSectionResizeMode(QHeaderView::Fixed);
        // The style's own minimum may be larger than a cell. Width is never below height, so this
        // comes to the height.
        header->setMinimumSectionSize(std::min(width, height));
        header->setHighlightSections(true);
    }
    grid->horizontalHeader()->setDefaultSectionSize(width);
    grid->verticalHeader()->setDefaultSectionSize(height);
    grid->verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const int frame = grid->frameWidth() * 2;
    // Eight cells each way: at 24 pixels and a frame of 1, 8 * 24 + 2 = 194.
    grid->setMinimumSize(std::min(width * 8, width * FactGridModel::Operands) + frame,
                         std::min(height * 8, height * FactGridModel::Operands) + frame);
    grid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    grid->setCurrentIndex(model->index(0, 0));
}
