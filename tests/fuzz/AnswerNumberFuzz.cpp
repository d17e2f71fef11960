// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/AnswerNumber.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

// Checks each accepted text against an independent reading of the same rules.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto value = ParseAnswerNumber(text);
    // A refused text passes unchecked.
    if (!value) {
        return 0;
    }
    std::size_t start = 0;
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        start = 2;
        base = 16;
    } else if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
        start = 1;
        base = 16;
    }
    std::string digits = text.substr(start);
    // Each hexadecimal spelling comes to one form: "$FF", "xFF" and "0XFF" all become "0xFF".
    if (base == 16) {
        digits.replace(0, 0, "0x");
    }
    char* end = nullptr;
    // Base 10 is given outright, since base 0 would read "010" as octal eight.
    const long long reference = std::strtoll(digits.c_str(), &end, base == 16 ? 16 : 10);
    // Hexadecimal goes through 32 unsigned bits, so "$FFFFFFFF" is expected as -1.
    const auto expected = base == 16
                              ? static_cast<std::int32_t>(static_cast<std::uint32_t>(reference))
                              : static_cast<std::int32_t>(reference);
    // Characters strtoll left unread count as a mismatch too.
    if (*end != '\0' || expected != *value) {
        std::abort();
    }
    return 0;
}
