// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SystemColors.h"

#include <QApplication>
#include <QStyle>

#ifdef Q_OS_WIN
#include <windows.h>

namespace {

QColor SystemColor(int index) {
    const COLORREF color = GetSysColor(index);
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

} // namespace

QColor ScrollBarColor() {
    return SystemColor(COLOR_SCROLLBAR);
}

QColor ActiveBorderColor() {
    return SystemColor(COLOR_ACTIVEBORDER);
}

#else
QColor ScrollBarColor() {
    return QColor(200, 200, 200);
}

QColor ActiveBorderColor() {
    return QColor(180, 180, 180);
}
#endif

QPalette DesignPalette() {
    return QApplication::style()->standardPalette();
}
