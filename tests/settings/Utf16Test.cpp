// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/Utf16.h"

#include <gtest/gtest.h>

namespace {

// Checks the conversions between UTF-8, UTF-16 units and little-endian bytes. Fixed tables pin
// down the basic functions, including what malformed input turns into. The direct conversions are
// then compared with the chained basic ones, so both routes must agree on good and bad input
// alike.
TEST(Utf16, ValidTextRoundTrips) {
    const struct {
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"", u""},   {"abc", u"abc"},        {"Приз", u"Приз"},
        {"€", u"€"}, {"🎁", u"\xD83C\xDF81"}, {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8);
    }
}

// The number of replacements matters as well. C0 can never start a character, so C0 and the stray
// AF give one each, while the three- and four-byte forms here give one for the whole sequence.
// Text after the bad part is kept.
TEST(Utf16, MalformedUtf8BecomesReplacementCharacters) {
    const struct {
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"\xFF", u"\xFFFD"},
        {"a\x80z", u"a\xFFFDz"},
        {"\xD0", u"\xFFFD"},             // cut short at the end
        {"\xD0z", u"\xFFFDz"},           // cut short by another character
        {"\xC0\xAF", u"\xFFFD\xFFFD"},   // overlong lead byte
        {"\xE0\x80\xAF", u"\xFFFD"},     // overlong three-byte form
        {"\xED\xA0\x80", u"\xFFFD"},     // a surrogate in UTF-8
        {"\xF4\x90\x80\x80", u"\xFFFD"}, // above U+10FFFF
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16);
    }
}

TEST(Utf16, UnpairedSurrogatesBecomeReplacementCharacters) {
    // EF BF BD is U+FFFD in UTF-8.
    EXPECT_EQ(Utf16ToUtf8(u"\xD83C"), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf16ToUtf8(u"\xDF81x"), "\xEF\xBF\xBDx");
    // The first high surrogate is followed by another high one, so it is replaced alone, and the
    // second still pairs with the low one.
    EXPECT_EQ(Utf16ToUtf8(u"\xD83C\xD83C\xDF81"), "\xEF\xBF\xBD🎁");
}

} // namespace

namespace {

TEST(Utf16, LittleEndianBytes) {
    const struct {
        std::string bytes;
        std::u16string units;
    } cases[] = {
        {"", u""},
        {std::string("a\0", 2), u"a"},
        {"\x1F\x04\x40\x04", u"Пр"},
        {"\x3C\xD8\x81\xDF", u"\xD83C\xDF81"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf16FromLittleEndian(c.bytes), c.units);
        EXPECT_EQ(Utf16ToLittleEndian(c.units), c.bytes);
    }
    // The leftover byte cannot form a unit and becomes one replacement character instead of being
    // dropped.
    EXPECT_EQ(Utf16FromLittleEndian(std::string("a\0b", 3)), u"a\xFFFD"); // an odd last byte
}

TEST(Utf16, Utf8StraightToLittleEndianBytes) {
    const std::string texts[] = {"",     "plain ASCII\r\n", "Приз для Маши", "🎁 and €",
                                 "\xFF", "a\x80z",          "\xD0",          std::string("\0x", 2)};
    for (const auto& text : texts) {
        // Starting with text in the buffer shows that the function appends and leaves the existing
        // bytes alone.
        std::string bytes = "head";
        AppendUtf16LittleEndian(bytes, text);
        EXPECT_EQ(bytes, "head" + Utf16ToLittleEndian(Utf8ToUtf16(text))) << text;
    }
}

TEST(Utf16, LittleEndianBytesStraightToUtf8) {
    const std::u16string texts[] = {
        u"",       u"plain ASCII\r\n", u"Приз для Маши",      u"\xD83C\xDF81 and €",
        u"\xD83C", u"\xD83Cx\xDF81",   u"\xD83C\xD83C\xDF81", std::u16string(u"\0x", 2)};
    for (const auto& text : texts) {
        const std::string bytes = Utf16ToLittleEndian(text);
        EXPECT_EQ(Utf16LittleEndianToUtf8(bytes), Utf16ToUtf8(Utf16FromLittleEndian(bytes)));
        // The extra byte makes the length odd. After a text ending in a lone high surrogate, both
        // routes must still handle the two faults alike.
        EXPECT_EQ(Utf16LittleEndianToUtf8(bytes + 'x'),
                  Utf16ToUtf8(Utf16FromLittleEndian(bytes + 'x')));
    }
}

} // namespace
