// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/SpokenWords.h"

// Puts a question into spoken words: FindSpokenLanguage fetches the row, and SpokenQuestion joins
// its words after checking both operands against the table.
const SpokenTable* FindSpokenLanguage(LanguageId language) {
    const LanguageTable* table = FindLanguage(language);
    return table ? &table->Spoken : nullptr;
}

std::string SpokenQuestion(LanguageId language, int first, bool addition, int second) {
    const SpokenTable* table = FindSpokenLanguage(language);
    const auto inTable = [](int number) { return number >= 0 && number < NumberWordCount; };
    if (!table || !inTable(first) || !inTable(second)) {
        return {};
    }
    std::string text(table->NumberWords[first]);
    // Spoken words carry no spaces of their own, unlike the shown operator words.
    text += ' ';
    text += addition ? table->PlusWord : table->MinusWord;
    text += ' ';
    text += table->NumberWords[second];
    text += ' ';
    text += table->IsWord;
    return text;
}
