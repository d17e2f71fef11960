// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QFont>

// On Windows the offscreen platform reads its fonts from one folder only, by default one in
// Qt's own installation that holds none: it gets the system's font folder, unless told another.
// Call before the application object is made.
inline void UseSystemFontsOffscreen() {
#ifdef Q_OS_WIN
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR")) {
        qputenv("QT_QPA_FONTDIR", qgetenv("WINDIR") + QByteArray("\\Fonts"));
    }
#endif
}

// Fontconfig hints only vertically by default; the same hinting on Windows gives text the
// widths the native runs measure. Call once the application object is made.
inline void HintFontsAsFontconfigDoes() {
#ifdef Q_OS_WIN
    QFont font = QApplication::font();
    font.setHintingPreference(QFont::PreferVerticalHinting);
    QApplication::setFont(font);
#endif
}
