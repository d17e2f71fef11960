// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/RegistryKey.h"

#include <string>
#include <string_view>

// A key under HKEY_CURRENT_USER in the Windows registry, through the wide API, so that names
// and texts in any script survive. The handle is held from Open until the next Open or the end.
class Win32RegistryKey : public RegistryKey {
public:
    static constexpr std::string_view DefaultSubkey = "SOFTWARE\\Vexmoor\\Trimbola";

    explicit Win32RegistryKey(std::string_view subkey = DefaultSubkey);
    ~Win32RegistryKey() override;
    Win32RegistryKey(const Win32RegistryKey&) = delete;
    Win32RegistryKey& operator=(const Win32RegistryKey&) = delete;
    Win32RegistryKey(Win32RegistryKey&&) = delete;
    Win32RegistryKey& operator=(Win32RegistryKey&&) = delete;

    bool Open(bool create) override;
    ValueInfo Query(std::string_view name) override;
    std::optional<std::uint32_t> ReadDword(std::string_view name) override;
    std::optional<std::string> ReadString(std::string_view name) override;
    bool WriteDword(std::string_view name, std::uint32_t value) override;
    bool WriteString(std::string_view name, std::string_view text) override;

private:
    void Close();

    std::wstring subkey_;
    void* handle_ = nullptr; // HKEY, kept out of this header so that it needs no <windows.h>
};
