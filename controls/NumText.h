// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>

#include <cstdint>
#include <optional>

// Text of a number as the field shows it: the locale's decimal point, never a group separator.

// The number in `text` (optional sign, digits, decimal point, exponent, blanks around); none
// when it is not a finite number.
std::optional<double> ReadNumber(const QString& text, const QLocale& locale = QLocale());

// `value` in fixed-point notation with `decimals` decimals (at most 18) and at most 15
// significant digits, halves rounded away from zero; beyond 15 integer digits in exponent form.
QString FormatFixed(double value, std::uint8_t decimals, const QLocale& locale = QLocale());
