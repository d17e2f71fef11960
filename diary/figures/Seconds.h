// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

// Milliseconds as seconds with one decimal after a comma, half up: 3350 is "3,4", 3349 "3,3",
// -150 "-0,1". The export's cells and the diary's table write times the same way.
std::string TenthsOfSecondText(std::int64_t ms);
