// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <Qt>

#include <bitset>
#include <cstdint>
#include <optional>

// Which characters a numeric field accepts when typed.
enum TFilter : std::uint8_t { fltNatural, fltInteger, fltPositivReal, fltReal };

// One bit per 8-bit character code; Backspace is code 8.
using TAllowedChars = std::bitset<256>;

inline constexpr char16_t BackspaceChar = 8;

// The characters of each filter; none for a value outside the enumeration.
std::optional<TAllowedChars> AllowedCharsFor(TFilter filter);

// The character a key press types, as a Windows edit would receive it: Ctrl with a letter
// types a control character, Backspace types code 8, and keys that only move, delete or
// navigate the dialog type nothing.
std::optional<char16_t> TypedChar(int key, Qt::KeyboardModifiers modifiers, const QString& text);

// What a typed character puts into a field holding `text` whose selection starts at
// `selectionStart`: the character itself, the locale's decimal point for "," and ".", or an
// empty string when the character is dropped.
QString FilterTypedChar(char16_t ch, const TAllowedChars& allowed, const QString& text,
                        int selectionStart, const QString& decimalPoint);
