// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// A question language: the number of its row in the language table (quiz/Vocabulary.h), from 1
// (German, English, Russian, ...); every other value names no language.
using LanguageId = std::uint8_t;
