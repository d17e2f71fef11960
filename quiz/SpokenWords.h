// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/LanguageId.h"
#include "quiz/Vocabulary.h"

#include <array>
#include <string>
#include <string_view>

// The spoken row of a language, or nothing for a value that names none.
const SpokenTable* FindSpokenLanguage(LanguageId language);

// "fünf minus drei ist": the question as it is said, words between single spaces; empty for a
// language that is none or an operand outside the tables.
std::string SpokenQuestion(LanguageId language, int first, bool addition, int second);
