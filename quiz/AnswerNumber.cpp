// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/AnswerNumber.h"

namespace {

// Turns typed text into a 32-bit number, or into nothing. ParseAnswerNumber takes a hexadecimal
// prefix or else an optional sign, then hands the remaining digits to ParseDigits with the base
// and limit of that path; ParseDigits asks DigitValue about each character. A failure in any step
// refuses the whole text.
std::optional<int> DigitValue(char c, int base) {
    int value = -1;
    if (c >= '0' && c <= '9') {
        value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        value = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        value = c - 'A' + 10;
    }
    // Refuses non-digits, still at -1, and digits too large for the base: 'a' is 10, good in base
    // 16 but not in base 10.
    if (value < 0 || value >= base) {
        return std::nullopt;
    }
    return value;
}

// Digits only, at least one, with the magnitude capped at limit.
std::optional<std::uint64_t> ParseDigits(std::string_view digits, int base, std::uint64_t limit) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : digits) {
        const std::optional<int> digit = DigitValue(c, base);
        if (!digit) {
            return std::nullopt;
        }
        value = value * base + *digit;
        // Checked after each digit, so value never grows far enough past limit to overflow 64
        // bits.
        if (value > limit) {
            return std::nullopt;
        }
    }
    return value;
}

// The digits after a hexadecimal prefix, or nothing when the text has none.
std::optional<std::string_view> HexDigits(std::string_view text) {
    for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (text.starts_with(prefix)) {
            return text.substr(prefix.size());
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::int32_t> ParseAnswerNumber(std::string_view text) {
    if (const auto hex = HexDigits(text)) {
        const auto value = ParseDigits(*hex, 16, 0xFFFFFFFFull);
        if (!value) {
            return std::nullopt;
        }
        // Keeps the 32 bits as they are: FFFFFFFF gives -1.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(*value));
    }
    bool negative = false;
    if (text.starts_with('+') || text.starts_with('-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const std::uint64_t limit = negative ? 2147483648ull : 2147483647ull;
    const auto value = ParseDigits(text, 10, limit);
    if (!value) {
        return std::nullopt;
    }
    // Negated in 64 bits, since 2147483648 fits int32_t only once it is negative.
    const auto magnitude = static_cast<std::int64_t>(*value);
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}
