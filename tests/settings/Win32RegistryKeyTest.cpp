// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/Win32RegistryKey.h"
#include "quiz/AppError.h"
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

// A parent key of the test's own, deleted before and after.
class Win32Key : public testing::Test {
protected:
    // The tests spell this path out again, narrow for the store and wide for the API, so a change
    // here has to be made in those literals too; otherwise Clean() deletes a different key from
    // the one they fill.
    static constexpr const wchar_t* Parent = L"SOFTWARE\\Vexmoor\\TrimbolaTest\\Win32Key";

    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }

    // Results are dropped because the key is normally absent before a test. The tree goes first,
    // since RegDeleteKeyW refuses a key that still has subkeys.
    static void Clean() {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, Parent);
        ::RegDeleteKeyW(HKEY_CURRENT_USER, L"SOFTWARE\\Vexmoor\\TrimbolaTest");
    }
};

TEST_F(Win32Key, TextIsStoredAsAWideStringWithItsNul) {
    // Cyrillic goes in through narrow strings and is read back with the wide API, so a conversion
    // through the wrong code page would show in both the key's name and the value.
    SettingsStore store(std::make_unique<Win32RegistryKey>(
        "SOFTWARE\\Vexmoor\\TrimbolaTest\\Win32Key\\Ключ с пробелом"));
    store.OpenSettingsForWriting();
    store.WriteSettingText("Prise", "C:\\Игры\\Приз.exe");

    wchar_t data[64] = {};
    DWORD type = 0;
    // Counted in bytes, not characters: the call reads the buffer's capacity here and writes back
    // the size of the data.
    DWORD size = sizeof data;
    ASSERT_EQ(::RegGetValueW(HKEY_CURRENT_USER,
                             L"SOFTWARE\\Vexmoor\\TrimbolaTest\\Win32Key\\Ключ с пробелом",
                             L"Prise", RRF_RT_ANY, &type, data, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(std::wstring(data), L"C:\\Игры\\Приз.exe");
    // The path has 16 characters, so with its NUL the data takes 17 * 2 = 34 bytes.
    EXPECT_EQ(size, (std::wstring(data).size() + 1) * sizeof(wchar_t));
}

// A volatile key can hold no lasting subkey, so creating the store's key under one is refused.
TEST_F(Win32Key, AKeyThatCannotBeCreatedRefusesTheFirstWrite) {
    HKEY parent = nullptr;
    // Closing the handle does not remove a volatile key, so the parent still stands when a subkey
    // is tried under it.
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, Parent, 0, nullptr, REG_OPTION_VOLATILE,
                                KEY_ALL_ACCESS, nullptr, &parent, nullptr),
              ERROR_SUCCESS);
    ::RegCloseKey(parent);

    Win32RegistryKey key("SOFTWARE\\Vexmoor\\TrimbolaTest\\Win32Key\\Trimbola");
    EXPECT_FALSE(key.Open(true));
    SettingsStore store(
        std::make_unique<Win32RegistryKey>("SOFTWARE\\Vexmoor\\TrimbolaTest\\Win32Key\\Trimbola"));
    // Kept outside the try block: opening must not throw, and the refusal has to surface at the
    // first write, naming the value.
    store.OpenSettingsForWriting();
    try {
        store.WriteSettingInteger("HiLevel", 20);
        ADD_FAILURE() << "the write was not refused";
    } catch (const AppError& error) {
        EXPECT_STREQ(error.what(), "Failed to set data for 'HiLevel'");
    }
}

} // namespace
