// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/SettingsStore.h"

#include <cstdint>
#include <string>

// The six values the settings dialog's save button writes, in its order.
struct SavedValues {
    std::int32_t Language = 1;
    bool PrizeEnabled = false;
    std::int32_t PrizeGoal = 20;
    std::string PrizeProgram;
    std::int32_t DelaySeconds = 1;
    std::int32_t HiLevel = 20;
};

inline void SaveAsTheDialogDoes(SettingsStore& store, const SavedValues& values) {
    store.OpenSettingsForWriting();
    store.WriteSettingInteger(SettingName::Language, values.Language);
    store.WriteSettingFlag(SettingName::PrizeEnabled, values.PrizeEnabled);
    store.WriteSettingInteger(SettingName::PrizeGoal, values.PrizeGoal);
    store.WriteSettingText(SettingName::PrizeProgram, values.PrizeProgram);
    store.WriteSettingInteger(SettingName::Delay, values.DelaySeconds);
    store.WriteSettingInteger(SettingName::HiLevel, values.HiLevel);
    store.FinishWriting();
}

// Two sets that differ in every value, for saves that alternate between them.
inline const SavedValues FirstSet{3, true, 15, "C:\\Program Files\\Приз\\prize.exe", 2, 30};
inline const SavedValues SecondSet{2, false, 99, "/usr/games/другой приз", 9, 40};
