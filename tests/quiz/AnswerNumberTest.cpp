// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/AnswerNumber.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks ParseAnswerNumber, which turns typed text into a 32-bit number or refuses it. The
// accepted forms are compared by value, the refused ones only by the absence of a value. Decimal
// input must fit the signed range, while hexadecimal input may fill all 32 bits and is read as
// two's complement, so $FFFFFFFF gives -1.
TEST(AnswerNumber, AcceptedForms) {
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"0", 0},
        {"12", 12},
        {"007", 7},
        {"+5", 5},
        {"-0", 0},
        {"-17", -17},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"000000000000000000000042", 42},
        {"$A", 10},
        {"X14", 20},
        {"x14", 20},
        {"0x1f", 31},
        {"0XFF", 255},
        {"$aBc", 0xABC},
        {"$7FFFFFFF", 2147483647},
        {"$80000000", -2147483647 - 1},
        {"$FFFFFFFF", -1},
        {"0x00000000000FFFFFFFF", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseAnswerNumber(c.text), c.value) << c.text;
    }
}

TEST(AnswerNumber, RefusedForms) {
    for (const char* text :
         {"",           "+",           "-",          "$",           "x",
          "X",          "0x",          "0X",         "+$A",         "-$A",
          "-0x1",       "+-1",         "--1",        "1-",          "12a",
          "A",          "$G",          "0xG",        "00x1",        "1.5",
          "1,5",        "\t1",         "2147483648", "-2147483649", "99999999999999999999",
          "$100000000", "0x1FFFFFFFF", "HALT",       "СТОП"}) {
        EXPECT_FALSE(ParseAnswerNumber(text).has_value()) << text;
    }
}

TEST(AnswerNumber, EmbeddedNulAndHugeInputAreRefused) {
    // The explicit length 3 keeps the NUL and the digit behind it; without it the string would end
    // at the NUL and read as 1. The literal is split because "\02" would be a single octal escape.
    EXPECT_FALSE(ParseAnswerNumber(std::string("1\0"
                                               "2",
                                               3))
                     .has_value());
    EXPECT_FALSE(ParseAnswerNumber(std::string(100000, '9')).has_value());
    // Length alone is no reason to refuse: 100000 leading zeros still leave 3.
    EXPECT_EQ(ParseAnswerNumber(std::string(100000, '0') + "3"), 3);
}

} // namespace
