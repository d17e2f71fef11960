// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// What a registry value is, as far as the store needs to tell.
enum class ValueKind { Absent, String, ExpandString, Dword, Binary, Other };

struct ValueInfo {
    ValueKind Kind = ValueKind::Absent;
    std::uint32_t DataSize = 0;
};

// One registry key, HKEY_CURRENT_USER\SOFTWARE\Vexmoor\Trimbola, on whichever backend.
// Names and strings are UTF-8.
class RegistryKey {
public:
    virtual ~RegistryKey() = default;
    // Handled through pointers only; a copy would slice off the backend.
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    RegistryKey(RegistryKey&&) = delete;
    RegistryKey& operator=(RegistryKey&&) = delete;

    // Opens the key, creating it when asked; false when it does not exist or cannot be made.
    virtual bool Open(bool create) = 0;
    // Why the last Open could read none of the key's values, in words for the user; empty when
    // there is nothing to tell, as for a key that does not exist.
    virtual std::string OpenProblem() const { return {}; }
    virtual ValueInfo Query(std::string_view name) = 0;
    // Reads into a 4-byte buffer; nothing when the data does not fit or the read fails.
    // Shorter data fills the low bytes.
    virtual std::optional<std::uint32_t> ReadDword(std::string_view name) = 0;
    // The text of a string or expandable string up to its first NUL.
    virtual std::optional<std::string> ReadString(std::string_view name) = 0;
    virtual bool WriteDword(std::string_view name, std::uint32_t value) = 0;
    // A REG_SZ in UTF-16 with its terminating NUL counted in the size.
    virtual bool WriteString(std::string_view name, std::string_view text) = 0;
    // Puts the writes since Open in place: the registry takes each write at once, a file takes
    // them all here, in one step. False when they could not be put in place.
    virtual bool Commit() { return true; }

protected:
    RegistryKey() = default;
};

// The platform's own settings key: the Win32 registry on Windows, the .reg file elsewhere.
std::unique_ptr<RegistryKey> MakeDefaultRegistryKey();
