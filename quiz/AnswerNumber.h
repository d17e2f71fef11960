// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The run-time library's integer conversion: optional sign and decimal digits within 32 bits,
// or an unsigned hexadecimal number after "$", "X", "x", "0X" or "0x" up to FFFFFFFF (the upper
// half wraps to negative). The whole text must be consumed; anything else gives nothing.
std::optional<std::int32_t> ParseAnswerNumber(std::string_view text);
