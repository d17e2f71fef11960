// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/RegistryKey.h"

#include <string>
#include <string_view>

// The values the grown-ups set in the diary, beside the trainer's own six in the same key. The
// six are never read or written here.
namespace DiarySettingName {
inline constexpr std::string_view Player = "Player";
inline constexpr std::string_view Journal = "Journal";
inline constexpr std::string_view Repeat = "Repeat";
} // namespace DiarySettingName

struct DiarySettings {
    std::string Player; // empty: the trainer records for the user account
    bool Journal = true;
    bool Repeat = false;
};

// A missing value, a wrong type or size gives its default.
DiarySettings ReadDiarySettings(RegistryKey& key);

// Each puts one value in place and leaves every other value as it was; false when refused.
bool WritePlayerSetting(RegistryKey& key, std::string_view player);
bool WriteSwitchSetting(RegistryKey& key, std::string_view name, bool on);
