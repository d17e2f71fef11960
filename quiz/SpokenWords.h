// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/LanguageId.h"
#include "quiz/Vocabulary.h"

#include <array>
#include <string>
#include <string_view>

// The words of a language as a voice says them, beside the words the window shows: the shown
// tables spell a few words without their umlauts or wrongly ("FUNF", "TWELW"), and a voice
// spells a short word in capitals letter by letter, so these are the real words in small
// letters.
struct SpokenTable {
    std::array<std::string_view, NumberWordCount> NumberWords;
    std::string_view MinusWord;
    std::string_view PlusWord;
    std::string_view IsWord;
};

// The spoken row of a language, or nothing for a value that names none.
const SpokenTable* FindSpokenLanguage(LanguageId language);

// "fünf minus drei ist": the question as it is said, words between single spaces; empty for a
// language that is none or an operand outside the tables.
std::string SpokenQuestion(LanguageId language, int first, bool addition, int second);
