// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/DiarySettings.h"

namespace {

// Reads settings by starting from the defaults and replacing just those whose stored value has the
// right type, so one bad value leaves the others readable. Each writer opens the key, sets a
// single value and commits, stopping at the first step that fails, so nothing is committed after a
// failed write.
bool ReadSwitch(RegistryKey& key, std::string_view name, bool fallback) {
    const ValueInfo info = key.Query(name);
    if (info.Kind != ValueKind::Dword || info.DataSize != 4) {
        return fallback;
    }
    const auto value = key.ReadDword(name);
    // Any number but 0 counts as on, so a stored 2 reads as true.
    return value ? *value != 0 : fallback;
}

} // namespace

DiarySettings ReadDiarySettings(RegistryKey& key) {
    DiarySettings settings;
    if (!key.Open(false)) {
        return settings;
    }
    if (key.Query(DiarySettingName::Player).Kind == ValueKind::String) {
        settings.Player = key.ReadString(DiarySettingName::Player).value_or(std::string());
    }
    settings.Journal = ReadSwitch(key, DiarySettingName::Journal, settings.Journal);
    settings.Repeat = ReadSwitch(key, DiarySettingName::Repeat, settings.Repeat);
    return settings;
}

bool WritePlayerSetting(RegistryKey& key, std::string_view player) {
    return key.Open(true) && key.WriteString(DiarySettingName::Player, player) && key.Commit();
}

bool WriteSwitchSetting(RegistryKey& key, std::string_view name, bool on) {
    return key.Open(true) && key.WriteDword(name, on ? 1U : 0U) && key.Commit();
}
