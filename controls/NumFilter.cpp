// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/NumFilter.h"

#include <string_view>

namespace {

// Every set gets the digits and Backspace here, so callers name only signs and separators. Without
// Backspace in the set, FilterTypedChar would drop that key as a refused character.
TAllowedChars CharSet(std::string_view chars) {
    TAllowedChars set;
    set.set(BackspaceChar);
    for (char c = '0'; c <= '9'; ++c) {
        set.set(static_cast<unsigned char>(c));
    }
    for (const char c : chars) {
        set.set(static_cast<unsigned char>(c));
    }
    return set;
}

bool IsAllowed(char16_t ch, const TAllowedChars& allowed) {
    // The size test must come first: bitset::test throws for an index of 256 or more, and
    // TypedChar can return 0xFFFF.
    return ch < allowed.size() && allowed.test(ch);
}

} // namespace

std::optional<TAllowedChars> AllowedCharsFor(TFilter filter) {
    switch (filter) {
    case fltNatural:
        return CharSet("+");
    case fltInteger:
        return CharSet("+-");
    case fltPositivReal:
        return CharSet("+,.");
    case fltReal:
        return CharSet("+,-.");
    }
    return std::nullopt;
}

std::optional<char16_t> TypedChar(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    // Right Alt on Windows arrives as Ctrl+Alt and types ordinary characters.
    const bool control =
        modifiers.testFlag(Qt::ControlModifier) && !modifiers.testFlag(Qt::AltModifier);
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Delete:
        return std::nullopt;
    case Qt::Key_Backspace:
        // 0x7F is in none of the sets, so with Ctrl held the filter drops the key.
        return control ? char16_t{0x7F} : BackspaceChar;
    default:
        break;
    }
    if (control) {
        // Ctrl+A..Z and Ctrl+[ \ ] ^ _ type codes 1..31 whatever text the platform reports.
        if (key >= Qt::Key_A && key <= Qt::Key_Underscore) {
            // Keeping the low five bits turns 0x41 (A) into 1 and 0x5F (_) into 31. Ctrl+H gives
            // 0x48 & 0x1F = 8, the same code as BackspaceChar.
            return static_cast<char16_t>(key & 0x1F);
        }
        return std::nullopt;
    }
    if (text.isEmpty()) {
        return std::nullopt;
    }
    // Anything that is not one UTF-16 unit lies outside every filter.
    return text.size() == 1 ? text.front().unicode() : char16_t{0xFFFF};
}

QString FilterTypedChar(char16_t ch, const TAllowedChars& allowed, const QString& text,
                        int selectionStart, const QString& decimalPoint) {
    if (!IsAllowed(ch, allowed)) {
        return {};
    }
    if (!text.isEmpty()) {
        // A sign may only go in front, so "-" is dropped at position 2 of "12" but accepted when
        // the selection starts at 0.
        if ((ch == u'+' || ch == u'-') && selectionStart != 0) {
            return {};
        }
        if (ch == u',' || ch == u'.') {
            // Either key gives the locale's point, and only one fits: with "," as the point, "."
            // typed into "12" inserts ",", and into "1,5" nothing.
            return text.contains(decimalPoint) ? QString() : decimalPoint;
        }
    } else if (ch == u',' || ch == u'.') {
        return decimalPoint;
    }
    return QString(QChar(ch));
}
