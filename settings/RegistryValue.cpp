// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/RegistryValue.h"

#include "settings/Utf16.h"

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
    for (int shift = 0; shift < 32; shift += 8) {
        value.Data.push_back(static_cast<std::uint8_t>(number >> shift));
    }
    return value;
}

RegistryValue StringValue(std::string_view text) {
    RegistryValue value{RegTypeString, {}};
    std::u16string units = Utf8ToUtf16(text);
    units += u'\0';
    for (const char16_t unit : units) {
        value.Data.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        value.Data.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return value;
}

std::optional<std::uint32_t> DwordOf(const RegistryValue& value) {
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
    std::u16string units;
    for (std::size_t i = 0; i + 1 < value.Data.size(); i += 2) {
        const auto unit = static_cast<char16_t>(value.Data[i] | (value.Data[i + 1] << 8));
        if (unit == u'\0') {
            break;
        }
        units += unit;
    }
    return Utf16ToUtf8(units);
}
