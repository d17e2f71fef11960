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

namespace {

// The style's own palette. A style that draws with the system's theme, as Windows' Vista style
// does, names no colours of its own, and the desktop's would show through: Fusion's light ones
// are near Windows'.
QPalette StylePalette() {
    QPalette palette = QApplication::style()->standardPalette();
    if (palette.resolveMask() == 0) {
        if (const std::unique_ptr<QStyle> fusion{QStyleFactory::create(QStringLiteral("Fusion"))}) {
            palette = fusion->standardPalette();
        }
    }
    return palette;
}

} // namespace

#ifdef Q_OS_WIN
// Windows' system colours stay light in its dark mode and carry the user's own or high-contrast
// scheme, so faces, fields and their texts are the system's.
QPalette DesignPalette() {
    QPalette palette = StylePalette();
    const QColor face = SystemColor(COLOR_BTNFACE);
    const QColor faceText = SystemColor(COLOR_BTNTEXT);
    palette.setColor(QPalette::Window, face);
    palette.setColor(QPalette::Button, face);
    palette.setColor(QPalette::WindowText, faceText);
    palette.setColor(QPalette::ButtonText, faceText);
    palette.setColor(QPalette::Base, SystemColor(COLOR_WINDOW));
    palette.setColor(QPalette::Text, SystemColor(COLOR_WINDOWTEXT));
    const QColor greyed = SystemColor(COLOR_GRAYTEXT);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        palette.setColor(QPalette::Disabled, role, greyed);
    }
    return palette;
}
#else
QPalette DesignPalette() {
    return StylePalette();
}
#endif
