#pragma once

#include <QColor>

// The system colour of scroll bars (clScrollBar): the desktop's own on Windows, Windows'
// default elsewhere.
QColor ScrollBarColor();
