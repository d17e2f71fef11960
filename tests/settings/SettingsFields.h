// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/Settings.h"

#include <string>
#include <tuple>

// The record's six fields as one comparable, printable value, so a test states all it expects
// at once: language, prize on, prize goal, prize program, pause in ms, upper limit.
using SettingsTuple = std::tuple<int, bool, std::int32_t, std::string, std::int32_t, int>;

inline SettingsTuple Fields(const Settings& settings) {
    return {settings.Language,     settings.PrizeEnabled, settings.PrizeGoal,
            settings.PrizeProgram, settings.DelayMs,      settings.HiLevel};
}
