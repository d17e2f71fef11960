// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SystemColors.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include <memory>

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
    QPalette palette = QApplication::style()->standardPalette();
    // A style that draws with the system's theme, as Windows' Vista style does, names no colours
    // of its own, and the desktop's would show through: Fusion's light ones are near Windows'.
    if (palette.resolveMask() == 0) {
        if (const std::unique_ptr<QStyle> fusion{QStyleFactory::create(QStringLiteral("Fusion"))}) {
            palette = fusion->standardPalette();
        }
    }
    return palette;
}
