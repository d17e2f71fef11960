// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/figures/Seconds.h"

#include "diary/figures/DayMath.h"

#include <cstdlib>

std::string TenthsOfSecondText(std::int64_t ms) {
    // Rounded towards minus infinity, so that half up holds for negative times too.
    const std::int64_t tenths = FloorDiv(ms + 50, 100);
    const std::int64_t magnitude = std::llabs(tenths);
    std::string text = tenths < 0 ? "-" : "";
    text += std::to_string(magnitude / 10);
    text += ',';
    text += std::to_string(magnitude % 10);
    return text;
}
