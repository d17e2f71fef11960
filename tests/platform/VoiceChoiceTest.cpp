// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/VoiceChoice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Checks which voice ChooseVoice picks when it gets the attribute strings of the offered voices
// and a language. One table drives it: each row gives the voices, the language and the expected
// position, and a single loop compares them. The rows fix an order of preference: an exact code
// wins over a voice listed earlier that shares only the primary language, and among voices of that
// second kind the first listed wins.
constexpr LanguageId German = 1;
constexpr LanguageId English = 2;
constexpr LanguageId Russian = 3;

// The "Language" attributes of the voices a system offers, in the order it lists them, and the
// one taken for a language.
TEST(ChooseVoice, TakesTheLanguagesOwnVoiceElseOneOfItsPrimaryLanguage) {
    const struct {
        const char* what;
        std::vector<std::string> voices;
        LanguageId language;
        // Zero-based position in voices, so 0 is a real choice and nullopt alone means that no
        // voice fits. The codes are hexadecimal, with the primary language in the low ten bits:
        // 0xc07 and 0x407 both leave 7 there, while 0x422 leaves 0x22 and 0x419 leaves 0x19.
        std::optional<std::size_t> taken;
    } cases[] = {
        {"the exact language", {"409", "407", "419"}, German, 1},
        {"the exact language, English", {"407", "409"}, English, 1},
        {"the exact language, Russian", {"409", "419"}, Russian, 1},
        {"several codes in one attribute", {"407", "409;9"}, English, 1},
        {"the exact code anywhere in the attribute", {"9;409"}, English, 0},
        {"Austrian German for German", {"409", "c07"}, German, 1},
        {"Swiss German for German", {"807"}, German, 0},
        {"British English for English", {"419", "809"}, English, 1},
        {"the neutral code of the language", {"9"}, English, 0},
        {"upper-case digits", {"C07"}, German, 0},
        {"the exact code before a primary match listed first", {"807", "c07", "407"}, German, 2},
        {"of two primary matches the first", {"c07", "807"}, German, 0},
        {"a primary match and an exact code in separate voices", {"809;9", "409"}, English, 1},
        {"blanks around the codes", {" 419 ; 19 "}, Russian, 0},
        {"none for the language", {"409", "809"}, German, std::nullopt},
        {"Ukrainian is not Russian", {"422", "409"}, Russian, std::nullopt},
        {"a voice without the attribute", {"", "409"}, English, 1},
        {"only voices without the attribute", {"", ""}, English, std::nullopt},
        {"an empty list", {}, German, std::nullopt},
        {"an unreadable code passed over", {"zz;409"}, English, 0},
        {"trailing letters make a code unreadable", {"409x"}, English, std::nullopt},
        {"a prefix makes a code unreadable", {"0x409"}, English, std::nullopt},
        {"a code wider than 16 bits", {"10409"}, English, std::nullopt},
        {"a negative code", {"-409"}, English, std::nullopt},
        {"empty parts between semicolons", {";;407;"}, German, 0},
        {"no language", {"407", "409", "419"}, 0, std::nullopt},
        {"a number that names no language", {"407", "409", "419"}, 4, std::nullopt},
    };
    for (const auto& c : cases) {
        // EXPECT_EQ does not end the loop, so one run reports each failing row by its label.
        EXPECT_EQ(ChooseVoice(c.voices, c.language), c.taken) << c.what;
    }
}

} // namespace
