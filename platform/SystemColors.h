// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPalette>

// The system colour of scroll bars (clScrollBar): the desktop's own on Windows, Windows'
// default elsewhere.
QColor ScrollBarColor();

// The system colour of an active window's border (clActiveBorder), the background of a
// greyed-out field.
QColor ActiveBorderColor();

// The light palette the windows are designed in: the style's own, whatever the desktop's
// theme. A dark theme would leave the windows' fixed blue, lime, red and purple texts and the
// grey answer field hard to read.
QPalette DesignPalette();
