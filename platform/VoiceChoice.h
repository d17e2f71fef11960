// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/LanguageId.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>

// The voice a language is spoken in, among the voices a system offers, each given by its
// "Language" attribute: Windows language codes in hexadecimal, several separated by semicolons
// ("409;9"), empty when the voice has none. The first voice with the language's own code (407,
// 409, 419) is taken; failing that, the first of its primary language, the code's low 10 bits
// (807 or c07 for German, 809 for English); failing that, none: another language's voice never
// stands in. Codes that do not parse are passed over.
std::optional<std::size_t> ChooseVoice(std::span<const std::string> languageAttributes,
                                       LanguageId language);
