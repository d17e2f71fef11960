// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/NumText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Both locales are fixed and passed in, so the results don't depend on the default locale of the
// machine or of another test.
const QLocale Russian(QLocale::Russian, QLocale::Russia);
const QLocale English(QLocale::English, QLocale::UnitedStates);

TEST(NumTextTest, ReadsNumbersWithTheLocalesDecimalPoint) {
    struct Case {
        const QLocale& Locale;
        const char* Text = nullptr;
        std::optional<double> Expected;
    };
    // An empty result stands for text that is no number. Digits may be missing on one side of the
    // decimal point, and spaces around the number are ignored. Group separators, the other
    // locale's decimal point, "inf", "nan" and values too large for a double, such as 1e999, are
    // refused.
    const Case cases[] = {
        {Russian, "20", 20},    {Russian, "+5", 5},     {Russian, "-5", -5},
        {Russian, "3,5", 3.5},  {Russian, "3,", 3},     {Russian, ",5", 0.5},
        {Russian, "1E3", 1000}, {Russian, " 7 ", 7},    {Russian, "3.5", {}},
        {Russian, "+", {}},     {Russian, "++5", {}},   {Russian, "+-5", {}},
        {Russian, "", {}},      {Russian, "1 000", {}}, {Russian, "inf", {}},
        {Russian, "nan", {}},   {Russian, "1e999", {}}, {Russian, "5a", {}},
        {English, "3.5", 3.5},  {English, "3.", 3},     {English, "1,000", {}},
        {English, "3,5", {}},   {English, "+.5", 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Locale.name().toStdString() + " '" + c.Text + "'");
        EXPECT_EQ(ReadNumber(QString::fromLatin1(c.Text), c.Locale), c.Expected);
    }
}

TEST(NumTextTest, WritesFixedPointWithAtMostFifteenSignificantDigits) {
    struct Case {
        double Value;
        int Decimals;
        const char* Expected;
    };
    // Halves are rounded away from zero, so 2.5 gives 3 and -2.5 gives -3, and a result of zero
    // carries no minus. Digits after the fifteenth significant one become zeros:
    // 123456789012.345678 keeps 12 digits before the comma and 3 after it, then "00". Asking for
    // 20 decimals gives 18. A number with 16 digits before the comma switches to the exponent form
    // and ignores the decimals asked for.
    const Case cases[] = {
        {20, 0, "20"},
        {2.5, 2, "2,50"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.5, 0, "1"},
        {0.4, 0, "0"},
        {-0.4, 0, "0"},
        {-0.0, 1, "0,0"},
        {0.004, 2, "0,00"},
        {0.005, 2, "0,01"},
        {0.125, 2, "0,13"},
        {9.995, 2, "9,99"}, // 9.995 is stored a little below the half
        {99.96, 1, "100,0"},
        {1234567, 0, "1234567"},
        {0.1, 20, "0,100000000000000000"},
        {1.0 / 3, 18, "0,333333333333333000"},
        {123456789012.345678, 5, "123456789012,34600"},
        {999999999999999.0, 0, "999999999999999"},
        {-7, 3, "-7,000"},
        {1e15, 0, "1,00000000000000E+15"},
        {1e-20, 2, "0,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Value << " with " << c.Decimals);
        EXPECT_EQ(FormatFixed(c.Value, static_cast<std::uint8_t>(c.Decimals), Russian),
                  QString::fromLatin1(c.Expected));
    }
}

TEST(NumTextTest, WritesWithoutGroupSeparators) {
    EXPECT_EQ(FormatFixed(1234567.25, 2, English), QStringLiteral("1234567.25"));
    EXPECT_EQ(FormatFixed(-1234.5, 1, QLocale(QLocale::German, QLocale::Germany)),
              QStringLiteral("-1234,5"));
}

TEST(NumTextTest, WrittenTextReadsBack) {
    for (const QLocale& locale : {Russian, English}) {
        // All these values fit into two decimals and are exact in binary, so they can be compared
        // without a tolerance.
        for (const double value : {0.0, 1.0, -40.0, 2.75, 1234.5}) {
            SCOPED_TRACE(testing::Message() << value);
            EXPECT_EQ(ReadNumber(FormatFixed(value, 2, locale), locale), value);
        }
    }
}

} // namespace
