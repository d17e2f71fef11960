// SPDX-License-Identifier: GPL-3.0-or-later
// Reads this program's own resources, which are the trainer's resource script.
#include "packaging/BuildNumber.h"
#include "packaging/Version.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// Checks the version block, icon and manifest embedded in the running executable. The version
// tests fetch the raw block through OwnVersionInfo, stop if it comes back empty, and then query it
// in place, so the buffer must outlive each pointer that VerQueryValueW returns into it. The icon
// and manifest tests go through the module's resource functions instead, where a null module name
// or handle means the executable itself.
std::vector<char> OwnVersionInfo() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &handle);
    std::vector<char> data(size);
    if (size == 0 || !GetFileVersionInfoW(path, 0, size, data.data())) {
        data.clear();
    }
    return data;
}

// Builds a path such as \StringFileInfo\041904B0\ProductName, where the block is the language
// (0419) followed by the code page (04B0) in hex. The result is a copy, so it does not depend on
// info afterwards; a missing or zero-length value gives an empty string.
std::wstring VersionString(std::vector<char>& info, const wchar_t* block, const wchar_t* name) {
    const std::wstring query = std::wstring(L"\\StringFileInfo\\") + block + L"\\" + name;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info.data(), query.c_str(), &value, &length) || length == 0) {
        return {};
    }
    return std::wstring(static_cast<const wchar_t*>(value));
}

// Resource type 24 is RT_MANIFEST, and an executable's manifest has id 1. The view points into the
// loaded module, so nothing is copied or freed.
std::string_view Manifest() {
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    if (found == nullptr) {
        return {};
    }
    const HGLOBAL loaded = LoadResource(nullptr, found);
    return {static_cast<const char*>(LockResource(loaded)), SizeofResource(nullptr, found)};
}

} // namespace

TEST(Resources, FixedVersionIsOneOneAndTheBuild) {
    std::vector<char> info = OwnVersionInfo();
    ASSERT_FALSE(info.empty());
    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", &value, &length));
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    // Major goes in the high word and minor in the low one: 1.1 packs to 0x00010001.
    const DWORD version = DWORD{Version::Major} << 16U | DWORD{Version::Minor};
    EXPECT_EQ(fixed->dwFileVersionMS, version);
    EXPECT_EQ(fixed->dwProductVersionMS, version);
    // The build fills the third part of the version; the fourth, in the low word, must be zero.
    const DWORD build = DWORD(Version::BuildNumber) << 16U;
    EXPECT_EQ(fixed->dwFileVersionLS, build);
    EXPECT_EQ(fixed->dwProductVersionLS, build);
    EXPECT_EQ(fixed->dwFileType, DWORD{VFT_APP});
}

TEST(Resources, VersionStringsInRussianAndEnglish) {
    std::vector<char> info = OwnVersionInfo();
    ASSERT_FALSE(info.empty());
    EXPECT_EQ(VersionString(info, L"041904B0", L"ProductName"),
              L"\x0422\x0440\x0438\x043c\x0431\x043e\x043b\x0430");
    const std::string_view text = Version::FullText;
    // Widens char by char, which is right only while the text is ASCII.
    const std::wstring version(text.begin(), text.end());
    EXPECT_EQ(VersionString(info, L"041904B0", L"FileVersion"), version);
    EXPECT_EQ(VersionString(info, L"040904B0", L"ProductName"), L"Trimbola");
    EXPECT_EQ(VersionString(info, L"040904B0", L"ProductVersion"), version);
}

// By the name under which Qt's windows platform loads the windows' icon.
TEST(Resources, IconInEverySize) {
    for (const int size : {16, 32, 48, 256}) {
        HANDLE icon = LoadImageW(GetModuleHandleW(nullptr), L"IDI_ICON1", IMAGE_ICON, size, size,
                                 LR_DEFAULTCOLOR);
        EXPECT_NE(icon, nullptr) << size;
        // EXPECT_NE lets the loop go on after a failure, so a null handle can get here. Icons
        // loaded without LR_SHARED are the caller's to destroy.
        if (icon != nullptr) {
            DestroyIcon(static_cast<HICON>(icon));
        }
    }
}

TEST(Resources, ManifestAsksForCommonControlsSixAndPerMonitorDpi) {
    const std::string_view manifest = Manifest();
    ASSERT_FALSE(manifest.empty());
    EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
              std::string_view::npos);
    EXPECT_NE(manifest.find(">PerMonitorV2, PerMonitor</dpiAwareness>"), std::string_view::npos);
    EXPECT_NE(manifest.find(">true/pm</dpiAware>"), std::string_view::npos);
}
