// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// Asks for a program file; the full path, or empty when the user cancels.
QString ChooseProgramFile(QWidget* parent);
