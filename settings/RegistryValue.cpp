// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/RegistryValue.h"

#include "settings/Utf16.h"

// Translates between a registry value's type number and raw bytes and the kinds, numbers and texts
// used elsewhere. DwordValue and StringValue build the bytes, DwordOf and StringOf read them back
// and give nothing for a type that does not suit. The functions share no state.
ValueKind KindOfType(std::uint32_t type) {
    switch (type) {
    case RegTypeString:
        return ValueKind::String;
    case RegTypeExpandString:
        return ValueKind::ExpandString;
    case RegTypeBinary:
        return ValueKind::Binary;
    case RegTypeDword:
        return ValueKind::Dword;
    default:
        return ValueKind::Other;
    }
}

ValueInfo InfoOf(const RegistryValue& value) {
    return {KindOfType(value.Type), static_cast<std::uint32_t>(value.Data.size())};
}

RegistryValue DwordValue(std::uint32_t number) {
    RegistryValue value{RegTypeDword, {}};
    // Low byte first: 1000, or 0x3e8, is stored as e8 03 00 00.
    for (int shift = 0; shift < 32; shift += 8) {
        value.Data.push_back(static_cast<std::uint8_t>(number >> shift));
    }
    return value;
}

RegistryValue StringValue(std::string_view text) {
    std::u16string units = Utf8ToUtf16(text);
    // Added before the conversion, so the NUL takes two bytes: "ab" becomes 6 bytes, an empty text
    // 2.
    units += u'\0';
    const std::string bytes = Utf16ToLittleEndian(units);
    return {RegTypeString, {bytes.begin(), bytes.end()}};
}

std::optional<std::uint32_t> DwordOf(const RegistryValue& value) {
    // The size limit also keeps the shift below under 32 bits.
    if (value.Type != RegTypeDword || value.Data.size() > 4) {
        return std::nullopt;
    }
    std::uint32_t number = 0;
    for (std::size_t i = 0; i < value.Data.size(); ++i) {
        number |= static_cast<std::uint32_t>(value.Data[i]) << (8 * i);
    }
    return number;
}

std::optional<std::string> StringOf(const RegistryValue& value) {
    if (value.Type != RegTypeString && value.Type != RegTypeExpandString) {
        return std::nullopt;
    }
    // An odd last byte is no part of any character.
    const std::string_view bytes(reinterpret_cast<const char*>(value.Data.data()),
                                 value.Data.size() & ~std::size_t{1});
    const std::u16string units = Utf16FromLittleEndian(bytes);
    // Without a NUL, find gives npos and substr keeps the whole text.
    return Utf16ToUtf8(std::u16string_view(units).substr(0, units.find(u'\0')));
}
