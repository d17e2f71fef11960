// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/SnapshotName.h"

#include <array>
#include <string_view>
#include <utility>

namespace {

// Capitals only, for writing and reading alike: Decoded takes "%2D" but refuses "%2d".
constexpr std::string_view Hex = "0123456789ABCDEF";

// Plain ranges are used because isalnum depends on the locale.
bool KeptAscii(unsigned char byte) {
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
           (byte >= 'a' && byte <= 'z');
}

// The length of the UTF-8 sequence that starts at at, or 0 when it is none.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
    // C0 and C1 could only begin overlong forms and F5 upwards would pass U+10FFFF, so neither
    // starts a sequence. ASCII gives 0 as well, which lets Part escape punctuation.
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    } else {
        return 0;
    }
    if (at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0U) != 0x80U) {
            return 0;
        }
    }
    return length;
}

// Turns "PC-1" into "PC%2D1". A letter, a digit or a whole UTF-8 sequence is copied; any other
// byte becomes an escape of three characters, and a stray byte uses up just itself.
std::string Part(std::string_view text) {
    std::string part;
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const std::array<char, 3> escaped{'%', Hex[byte >> 4U], Hex[byte & 0x0FU]};
        std::string_view piece(escaped.data(), escaped.size());
        std::size_t used = 1;
        if (KeptAscii(byte)) {
            piece = text.substr(at, 1);
        } else if (const std::size_t length = SequenceLength(text, at); length > 0) {
            piece = text.substr(at, length);
            used = length;
        }
        // The limit counts the escaped text, and a piece goes in whole or ends the part, so no
        // character or escape is split. After 99 letters a "-" would make 102 bytes, so the part
        // stays at 99.
        if (part.size() + piece.size() > MaxPartBytes) {
            break;
        }
        part += piece;
        at += used;
    }
    return part;
}

// Undoes Part's escapes: "%2D" gives 2 * 16 + 13 = 45, the "-". An escape cut short or with a
// wrong digit makes the whole part fail.
std::optional<std::string> Decoded(std::string_view part) {
    std::string text;
    for (std::size_t at = 0; at < part.size(); ++at) {
        if (part[at] != '%') {
            text += part[at];
            continue;
        }
        if (at + 2 >= part.size()) {
            return std::nullopt;
        }
        const auto high = Hex.find(part[at + 1]);
        const auto low = Hex.find(part[at + 2]);
        if (high == std::string_view::npos || low == std::string_view::npos) {
            return std::nullopt;
        }
        text += static_cast<char>((high << 4U) | low);
        // Skips the two digits; the loop's own step passes the "%".
        at += 2;
    }
    return text;
}

} // namespace

std::string SnapshotFileName(const std::string& computer, const std::string& account) {
    return Part(computer) + "-" + Part(account) + SnapshotSuffix;
}

std::optional<SnapshotOwner> SnapshotNameParts(const std::string& fileName) {
    const std::string_view name = fileName;
    const std::string_view suffix = SnapshotSuffix;
    // The size is compared first because the unsigned subtraction would wrap for a name shorter
    // than the suffix.
    if (name.size() < suffix.size() || name.substr(name.size() - suffix.size()) != suffix) {
        return std::nullopt;
    }
    const std::string_view stem = name.substr(0, name.size() - suffix.size());
    const auto dash = stem.find('-');
    // Part escapes each "-" inside a name, so a second one means SnapshotFileName did not make
    // this name.
    if (dash == std::string_view::npos || stem.find('-', dash + 1) != std::string_view::npos) {
        return std::nullopt;
    }
    // Split first and decoded after, since a decoded part may itself contain "-".
    auto computer = Decoded(stem.substr(0, dash));
    auto account = Decoded(stem.substr(dash + 1));
    if (!computer || !account) {
        return std::nullopt;
    }
    return SnapshotOwner{std::move(*computer), std::move(*account)};
}
