// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// Asks for a program file; its full path in the platform's separators, or empty when the
// user cancels.
QString ChooseProgramFile(QWidget* parent);
