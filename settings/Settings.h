// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/LanguageId.h"

#include <cstdint>
#include <string>

struct Settings {
    LanguageId Language = 1;
    bool PrizeEnabled = false;
    std::int32_t PrizeGoal = 20;
    std::string PrizeProgram; // command line of the prize program, UTF-8
    std::int32_t DelayMs = 1000;
    std::uint8_t HiLevel = 20;

    // The four values the main window's creation gives before loading the store.
    void SetStartDefaults() {
        Language = 1;
        PrizeEnabled = false;
        DelayMs = 1000;
        PrizeGoal = 20;
    }
};
