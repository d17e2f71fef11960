// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPalette>

// The palette a dark desktop theme hands the program: light text on dark windows and fields.
inline QPalette DarkDesktopPalette() {
    const QColor window(53, 53, 53);
    QPalette palette(QColor(Qt::white), window, window.lighter(150), window.darker(150),
                     window.darker(120), QColor(Qt::white), QColor(Qt::red), QColor(35, 35, 35),
                     window);
    palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
    palette.setColor(QPalette::Link, QColor(42, 130, 218));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(127, 127, 127));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(127, 127, 127));
    return palette;
}
