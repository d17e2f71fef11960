// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/NumText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// A double carries any decimal of 15 significant digits faithfully; digits beyond that may be
// noise from binary storage.
constexpr int SignificantDigits = 15;
constexpr int MaxDecimals = 18;

// The decimal digits of a finite non-negative value with the power of ten of the first one.
struct Digits {
    std::string Text; // no leading zero unless the value is zero
    int Exponent = 0;
};

Digits DecimalDigits(double value) {
    // 18 significant digits hold every double exactly enough to round it once more.
    char buffer[40];
    // Precision 17 counts the digits after the point, so 12.5 becomes "1.25000000000000000e+01",
    // with 18 digits in all.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 17);
    const std::string text(buffer, result.ptr);
    const auto e = text.find('e');
    Digits digits;
    // Skips the point at index 1 and stops before the "e": 12.5 gives Text "125000..." and
    // Exponent 1.
    digits.Text = text.substr(0, 1) + text.substr(2, e - 2);
    digits.Exponent = std::stoi(text.substr(e + 1));
    return digits;
}

// Keeps the first `count` digits, rounding half away from zero; a carry adds a leading digit.
void RoundTo(Digits& digits, int count) {
    // A negative count means the first digit lies more than one place below the last one shown:
    // 0.004 with one decimal gives -3 + 1 + 1 = -1, hence zero. A count of 0 still has to round,
    // as 0.06 with one decimal becomes 0.1.
    if (count < 0) {
        digits = {"0", 0};
        return;
    }
    if (count >= static_cast<int>(digits.Text.size())) {
        return;
    }
    const bool up = digits.Text[count] >= '5';
    digits.Text.resize(count);
    if (up) {
        int i = count - 1;
        for (; i >= 0 && digits.Text[i] == '9'; --i) {
            digits.Text[i] = '0';
        }
        if (i >= 0) {
            ++digits.Text[i];
        } else {
            // Reached when all kept digits were 9, or none were kept: 9.99 cut to two digits turns
            // "99" into "00", then "100" with Exponent 1, which is 10.0.
            digits.Text.insert(digits.Text.begin(), '1');
            ++digits.Exponent;
        }
    }
    // Rounding down to no digits leaves Text empty. Both that and a run of zeros become "0", which
    // FormatFixed compares against to avoid printing "-0".
    if (digits.Text.find_first_not_of('0') == std::string::npos) {
        digits = {"0", 0};
    }
}

char DigitAt(const Digits& digits, int power) {
    // Powers outside the stored digits read as '0', which supplies leading zeros for small values
    // and trailing ones after rounding.
    const int index = digits.Exponent - power;
    return index >= 0 && index < static_cast<int>(digits.Text.size()) ? digits.Text[index] : '0';
}

QString ExponentForm(const Digits& digits, int exponentDigits, const QString& decimalPoint) {
    QString text = QChar::fromLatin1(DigitAt(digits, digits.Exponent)) + decimalPoint;
    for (int power = digits.Exponent - 1; power > digits.Exponent - SignificantDigits; --power) {
        text += QChar::fromLatin1(DigitAt(digits, power));
    }
    const QString exponent = QString::number(std::abs(digits.Exponent));
    return text + (digits.Exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) +
           exponent.rightJustified(exponentDigits, u'0');
}

} // namespace

std::optional<double> ReadNumber(const QString& text, const QLocale& locale) {
    QLocale reader = locale;
    // "1,000" must not read as a thousand where "," groups digits.
    reader.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = reader.toDouble(text, &ok);
    // QLocale also reads "inf" and "nan" successfully, so the finite test is needed besides ok.
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

QString FormatFixed(double value, std::uint8_t decimals, const QLocale& locale) {
    // Must come before DecimalDigits, which relies on finding an "e" that the text of an infinity
    // lacks.
    if (!std::isfinite(value)) {
        return QLocale::c().toString(value);
    }
    const int places = std::min<int>(decimals, MaxDecimals);
    const QString decimalPoint = locale.decimalPoint();
    Digits digits = DecimalDigits(std::abs(value));
    if (value == 0) {
        digits = {"0", 0};
    }
    // Integer digits plus places, capped at 15: 1234.567 with two decimals keeps 3 + 1 + 2 = 6
    // digits, giving 1234.57.
    RoundTo(digits, std::min(digits.Exponent + 1 + places, SignificantDigits));
    const bool negative = value < 0 && digits.Text != "0";
    const QString sign = negative ? QStringLiteral("-") : QString();
    // Tested after rounding, since a carry can lift 999999999999999.9 to Exponent 15.
    if (digits.Exponent >= SignificantDigits) {
        return sign + ExponentForm(digits, std::min(places, 4), decimalPoint);
    }

    QString text = sign;
    // Starting no lower than the units puts the "0" before the point in 0.05.
    for (int power = std::max(digits.Exponent, 0); power >= 0; --power) {
        text += QChar::fromLatin1(DigitAt(digits, power));
    }
    if (places > 0) {
        text += decimalPoint;
        for (int power = -1; power >= -places; --power) {
            text += QChar::fromLatin1(DigitAt(digits, power));
        }
    }
    return text;
}
