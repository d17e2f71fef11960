// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SystemColors.h"

#ifdef Q_OS_WIN
#include <windows.h>

QColor ScrollBarColor() {
    const COLORREF color = GetSysColor(COLOR_SCROLLBAR);
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

QColor ActiveBorderColor() {
    const COLORREF color = GetSysColor(COLOR_ACTIVEBORDER);
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

#else
QColor ScrollBarColor() {
    return QColor(200, 200, 200);
}

QColor ActiveBorderColor() {
    return QColor(180, 180, 180);
}
#endif
