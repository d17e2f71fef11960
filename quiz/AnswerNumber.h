// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// How the quiz reads a typed answer (spaces already removed) as a number: an optional sign and
// decimal digits within 32 bits, or an unsigned hexadecimal number after "$", "X", "x", "0X" or
// "0x" up to FFFFFFFF (the upper half wraps to negative), so "$1F" and "0x1f" both answer 31.
// The whole text must be consumed; anything else gives nothing: the answer is not understood.
std::optional<std::int32_t> ParseAnswerNumber(std::string_view text);
