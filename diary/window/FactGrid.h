// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class FactGridModel;
class QString;
class QTableView;

// A table view as a grid of facts: cells as wide as the widest text given (a mark, "14/14")
// and as high as a line, the whole grid in sight where the window lets it, one cell chosen at
// a time with the arrow keys or the mouse.
void SetUpFactGrid(QTableView* grid, FactGridModel* model, const QString& widestText);
