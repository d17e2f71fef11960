// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/RegistryKey.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The registry's own type numbers, as .reg files write them in hex(N).
inline constexpr std::uint32_t RegTypeNone = 0;
inline constexpr std::uint32_t RegTypeString = 1;
inline constexpr std::uint32_t RegTypeExpandString = 2;
inline constexpr std::uint32_t RegTypeBinary = 3;
inline constexpr std::uint32_t RegTypeDword = 4;

// A value as the registry holds it: a type number and raw bytes, strings in UTF-16LE.
struct RegistryValue {
    std::uint32_t Type = RegTypeNone;
    std::vector<std::uint8_t> Data;

    bool operator==(const RegistryValue&) const = default;
};

ValueKind KindOfType(std::uint32_t type);
ValueInfo InfoOf(const RegistryValue& value);

RegistryValue DwordValue(std::uint32_t number);
// A REG_SZ: the text in UTF-16LE with its terminating NUL.
RegistryValue StringValue(std::string_view text);

// What a 4-byte buffer receives: nothing when the data is longer; shorter data is zero-padded.
std::optional<std::uint32_t> DwordOf(const RegistryValue& value);
// The text up to the first NUL, for both string types; nothing for any other type.
std::optional<std::string> StringOf(const RegistryValue& value);
