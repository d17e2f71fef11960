// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/VoiceChoice.h"

#include "quiz/Vocabulary.h"

#include <charconv>
#include <cstdint>
#include <string_view>

namespace {

// Picks a voice for a language from attribute strings, each a list of hexadecimal codes parted by
// semicolons. ChooseVoice takes the language's own code from the table, and Matches grades each
// attribute against it. An exact match wins wherever it stands; failing that, the first voice of
// the same primary language is taken. The mask keeps a code's low ten bits, the primary language
// without its region: 0x409 and 0x809 both give 0x009.
constexpr std::uint32_t kPrimaryLanguageMask = 0x3ff;

// The language's own code: the language as spoken in Germany, the United States, Russia.
std::optional<std::uint32_t> OwnCode(LanguageId language) {
    if (const LanguageTable* table = FindLanguage(language)) {
        return table->WindowsLanguage;
    }
    return std::nullopt;
}

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A language code is 16 bits, written in hexadecimal without a prefix.
std::optional<std::uint32_t> Code(std::string_view text) {
    text = Trimmed(text);
    std::uint32_t code = 0;
    const char* const end = text.data() + text.size();
    // Parsing stops at the first character that is no hexadecimal digit, so it must reach the end:
    // "409x" is refused whole, and "10409" for exceeding 16 bits.
    const auto [stop, error] = std::from_chars(text.data(), end, code, 16);
    if (text.empty() || error != std::errc{} || stop != end || code > 0xffff) {
        return std::nullopt;
    }
    return code;
}

enum class Match { None, Primary, Exact };

Match Matches(std::string_view attribute, std::uint32_t own) {
    Match best = Match::None;
    while (true) {
        const auto separator = attribute.find(';');
        // A piece that is no code is passed over: in "zz;409" the 409 still counts.
        if (const auto code = Code(attribute.substr(0, separator))) {
            if (*code == own) {
                return Match::Exact;
            }
            if ((*code & kPrimaryLanguageMask) == (own & kPrimaryLanguageMask)) {
                best = Match::Primary;
            }
        }
        if (separator == std::string_view::npos) {
            return best;
        }
        attribute.remove_prefix(separator + 1);
    }
}

} // namespace

std::optional<std::size_t> ChooseVoice(std::span<const std::string> languageAttributes,
                                       LanguageId language) {
    const auto own = OwnCode(language);
    if (!own) {
        return std::nullopt;
    }
    std::optional<std::size_t> primary;
    for (std::size_t i = 0; i < languageAttributes.size(); ++i) {
        const Match match = Matches(languageAttributes[i], *own);
        if (match == Match::Exact) {
            return i;
        }
        // The first such voice is kept, but the search goes on, since a later one may match
        // exactly.
        if (match == Match::Primary && !primary) {
            primary = i;
        }
    }
    return primary;
}
