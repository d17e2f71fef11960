// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

// The system colour of scroll bars (clScrollBar): the desktop's own on Windows, Windows'
// default elsewhere.
QColor ScrollBarColor();

// The system colour of an active window's border (clActiveBorder), the background of a
// greyed-out field.
QColor ActiveBorderColor();
