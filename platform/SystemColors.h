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

// The palette the windows are designed in: on Windows the system colours of button faces
// (clBtnFace), window backgrounds (clWindow) and their texts; elsewhere, where no such colours
// are, the style's own light palette, whatever the desktop's theme. A dark theme would leave the
// windows' fixed blue, lime, red and purple texts and the grey answer field hard to read.
QPalette DesignPalette();
