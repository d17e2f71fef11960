// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/Win32RegistryKey.h"

#include "settings/RegistryValue.h"
#include "settings/Utf16.h"

#include <memory>
#include <vector>
#include <windows.h>

namespace {

// Reads and writes values of one subkey of the current user through the Windows registry API. Open
// must succeed first; it stores the handle that the queries, reads and writes share, and without
// one they report nothing or false. Names arrive as UTF-8 and are widened here for each call.
// Failures come back as empty results or false, without the system's error code.
std::wstring Wide(std::string_view text) {
    const std::u16string units = Utf8ToUtf16(text);
    return std::wstring(units.begin(), units.end());
}

HKEY AsKey(void* handle) {
    return static_cast<HKEY>(handle);
}

// Type and raw data of a value; nothing when it is absent or cannot be read.
std::optional<RegistryValue> ReadRaw(HKEY key, const std::wstring& name) {
    // The first call passes no buffer and only learns the size. The value can grow before the
    // second call, which then returns ERROR_MORE_DATA with the new size, so the loop tries again
    // with a larger buffer.
    DWORD type = 0;
    DWORD size = 0;
    LSTATUS status = ::RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size);
    std::vector<std::uint8_t> data;
    while (status == ERROR_SUCCESS || status == ERROR_MORE_DATA) {
        data.resize(size);
        status = ::RegQueryValueExW(key, name.c_str(), nullptr, &type, data.data(), &size);
        if (status == ERROR_SUCCESS) {
            // The value may also have shrunk in between; this keeps only the bytes really read.
            data.resize(size);
            return RegistryValue{type, std::move(data)};
        }
    }
    return std::nullopt;
}

bool SetRaw(HKEY key, std::string_view name, DWORD type, const std::vector<std::uint8_t>& data) {
    return ::RegSetValueExW(key, Wide(name).c_str(), 0, type, data.data(),
                            static_cast<DWORD>(data.size())) == ERROR_SUCCESS;
}

} // namespace

std::unique_ptr<RegistryKey> MakeDefaultRegistryKey() {
    return std::make_unique<Win32RegistryKey>();
}

Win32RegistryKey::Win32RegistryKey(std::string_view subkey) : subkey_(Wide(subkey)) {}

Win32RegistryKey::~Win32RegistryKey() {
    Close();
}

// Clearing the handle lets this run again without closing the same key twice, as when the
// destructor follows Open.
void Win32RegistryKey::Close() {
    if (handle_) {
        ::RegCloseKey(AsKey(handle_));
        handle_ = nullptr;
    }
}

bool Win32RegistryKey::Open(bool create) {
    // The old key is closed first, so a failed Open leaves no key open rather than the previous
    // one.
    Close();
    HKEY key = nullptr;
    // With create set, an existing key is opened and a missing one is made; otherwise a missing
    // key makes Open fail.
    const LSTATUS status =
        create ? ::RegCreateKeyExW(HKEY_CURRENT_USER, subkey_.c_str(), 0, nullptr,
                                   REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, nullptr)
               : ::RegOpenKeyExW(HKEY_CURRENT_USER, subkey_.c_str(), 0, KEY_ALL_ACCESS, &key);
    if (status != ERROR_SUCCESS) {
        return false;
    }
    handle_ = key;
    return true;
}

ValueInfo Win32RegistryKey::Query(std::string_view name) {
    DWORD type = 0;
    DWORD size = 0;
    // A null data pointer asks for type and size alone, the size being in bytes.
    if (!handle_ || ::RegQueryValueExW(AsKey(handle_), Wide(name).c_str(), nullptr, &type, nullptr,
                                       &size) != ERROR_SUCCESS) {
        return {};
    }
    return {KindOfType(type), size};
}

// Into a 4-byte buffer, the size of a REG_DWORD: longer data does not fit and reads as nothing,
// like data of another type; shorter data fills the low bytes.
std::optional<std::uint32_t> Win32RegistryKey::ReadDword(std::string_view name) {
    DWORD type = 0;
    // Starts at zero because shorter data leaves the upper bytes untouched: a REG_DWORD holding
    // just 34 12 reads as 0x1234.
    DWORD value = 0;
    DWORD size = sizeof value;
    if (!handle_ ||
        ::RegQueryValueExW(AsKey(handle_), Wide(name).c_str(), nullptr, &type,
                           reinterpret_cast<BYTE*>(&value), &size) != ERROR_SUCCESS ||
        type != REG_DWORD) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> Win32RegistryKey::ReadString(std::string_view name) {
    // A closed key and an unreadable value both end as nullopt here, so StringOf is given only
    // data that was read.
    const auto value = handle_ ? ReadRaw(AsKey(handle_), Wide(name)) : std::nullopt;
    return value ? StringOf(*value) : std::nullopt;
}

bool Win32RegistryKey::WriteDword(std::string_view name, std::uint32_t value) {
    // The handle is tested first, so a write with no open key returns false without reaching the
    // registry.
    return handle_ && SetRaw(AsKey(handle_), name, REG_DWORD, DwordValue(value).Data);
}

bool Win32RegistryKey::WriteString(std::string_view name, std::string_view text) {
    return handle_ && SetRaw(AsKey(handle_), name, REG_SZ, StringValue(text).Data);
}
