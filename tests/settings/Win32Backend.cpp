// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/Utf16.h"
#include "settings/Win32RegistryKey.h"
#include "tests/settings/StoreBackend.h"

#include <stdexcept>
#include <windows.h>

namespace {

// Implements StoreBackend on the real Windows registry, with one subkey per test name. MakeKey
// hands out the key class under test, while planting and the existence check call the Win32 API
// directly, so a fault in that class cannot hide itself. Planting creates the key when needed, and
// PlantDword and PlantString both end in PlantRaw. Wide copies unit by unit, which works because
// wchar_t is 16 bits on Windows.
std::wstring Wide(std::string_view text) {
    const std::u16string units = Utf8ToUtf16(text);
    return std::wstring(units.begin(), units.end());
}

// A key of the test's own under HKEY_CURRENT_USER, planted with the raw Win32 API and deleted
// before and after the test.
class Win32Backend : public StoreBackend {
public:
    explicit Win32Backend(const std::string& testName)
        : subkey_("SOFTWARE\\Vexmoor\\TrimbolaTest\\" + testName) {
        // A run that was killed never reached its destructor, and its leftover values would break
        // tests that expect no key.
        DeleteKey();
    }
    ~Win32Backend() override { DeleteKey(); }
    Win32Backend(const Win32Backend&) = delete;
    Win32Backend& operator=(const Win32Backend&) = delete;

    std::unique_ptr<RegistryKey> MakeKey() override {
        return std::make_unique<Win32RegistryKey>(subkey_);
    }
    bool KeyExists() override {
        HKEY key = nullptr;
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, Wide(subkey_).c_str(), 0, KEY_READ, &key) !=
            ERROR_SUCCESS) {
            return false;
        }
        ::RegCloseKey(key);
        return true;
    }

    void PlantDword(std::string_view name, std::uint32_t value) override {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&value);
        PlantRaw(name, REG_DWORD, {bytes, bytes + sizeof value});
    }
    void PlantString(std::string_view name, std::string_view text) override {
        const std::wstring wide = Wide(text);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(wide.c_str());
        // The registry wants a size in bytes that includes the NUL, which c_str() supplies: "x" is
        // planted as 4 bytes.
        PlantRaw(name, REG_SZ, {bytes, bytes + (wide.size() + 1) * sizeof(wchar_t)});
    }
    void PlantRaw(std::string_view name, std::uint32_t type,
                  const std::vector<std::uint8_t>& data) override {
        HKEY key = nullptr;
        // Opens the key if it exists and creates it otherwise, so several values can be planted in
        // turn.
        if (::RegCreateKeyExW(HKEY_CURRENT_USER, Wide(subkey_).c_str(), 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS) {
            throw std::runtime_error("cannot create the test key");
        }
        const LSTATUS status = ::RegSetValueExW(key, Wide(name).c_str(), 0, type, data.data(),
                                                static_cast<DWORD>(data.size()));
        ::RegCloseKey(key);
        // Checked only after the handle is closed, so the exception does not leak it.
        if (status != ERROR_SUCCESS) {
            throw std::runtime_error("cannot plant a value");
        }
    }

    // An open handle to a deleted key refuses every write (ERROR_KEY_DELETED).
    void RefuseWrites() override { DeleteKey(); }

private:
    // Results are ignored because a missing key is normal here. The shared parent can be deleted
    // only when it has no subkeys, so it stays while another test's key exists.
    void DeleteKey() {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, Wide(subkey_).c_str());
        ::RegDeleteKeyW(HKEY_CURRENT_USER, L"SOFTWARE\\Vexmoor\\TrimbolaTest"); // once empty
    }

    // Kept as UTF-8 and widened at each API call.
    std::string subkey_;
};

} // namespace

std::unique_ptr<StoreBackend> MakeStoreBackend(const std::string& testName) {
    return std::make_unique<Win32Backend>(testName);
}
