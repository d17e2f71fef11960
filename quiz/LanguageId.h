// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// 1 German, 2 English, 3 Russian; every other value names no language.
using LanguageId = std::uint8_t;
