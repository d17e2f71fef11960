// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/Vocabulary.h"

#include <algorithm>

namespace {

// Holds a constant row for each question language and copies the chosen one into the Vocabulary.
// FindLanguage turns a number into its row; StopWord and SetLanguage both go through it, so an
// unknown number gives nothing in either. Rows are filled by position, so their values must keep
// the order of the LanguageTable fields. The shown operator words include the spaces that the
// question text needs around them.
constexpr LanguageTable German{
    {"NOLL",     "EINS",     "ZWEI",     "DREI",     "VIER",     "FUNF",     "SECHS",
     "SIEBEN",   "ACHT",     "NEUN",     "ZEHN",     "ELF",      "ZWOLF",    "DREIZEHN",
     "VIERZEHN", "FUNFZEHN", "SECHZEHN", "SIEBZEHN", "ACHTZEHN", "NEUNZEHN", "ZWANZIG"},
    " minus ",
    " plus ",
    " ist ",
    "HALT",
    "Тримбола на немецком",
    "00000409",
    "us",
    "Немецкий",
    "немецкого",
    "de",
    0x407,
    {
        {"null",     "eins",     "zwei",     "drei",     "vier",     "fünf",     "sechs",
         "sieben",   "acht",     "neun",     "zehn",     "elf",      "zwölf",    "dreizehn",
         "vierzehn", "fünfzehn", "sechzehn", "siebzehn", "achtzehn", "neunzehn", "zwanzig"},
        "minus",
        "plus",
        "ist",
    },
};

// Number words are indexed by the number itself, from 0 to 20; a word left out would shift all
// those after it and leave the last one empty.
constexpr LanguageTable English{
    {"ZERO",     "ONE",     "TWO",     "THREE",     "FOUR",     "FIVE",     "SIX",
     "SEVEN",    "EIGHT",   "NINE",    "TEN",       "ELEVEN",   "TWELW",    "THIRTEEN",
     "FOURTEEN", "FIFTEEN", "SIXTEEN", "SEVENTEEN", "EIGHTEEN", "NINETEEN", "TWENTY"},
    " minus ",
    " plus ",
    " is ",
    "STOP",
    "Тримбола на английском",
    "00000409",
    "us",
    "Английский",
    "английского",
    "en",
    0x409,
    {
        {"zero",     "one",     "two",     "three",     "four",     "five",     "six",
         "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",   "thirteen",
         "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"},
        "minus",
        "plus",
        "is",
    },
};

// Judge removes spaces from the answer and then compares it exactly, so a stop word must contain
// no space, and an answer in small letters does not match it.
constexpr LanguageTable Russian{
    {"НОЛЬ",         "ОДИН",         "ДВА",          "ТРИ",        "ЧЕТЫРЕ",      "ПЯТЬ",
     "ШЕСТЬ",        "СЕМЬ",         "ВОСЕМЬ",       "ДЕВЯТЬ",     "ДЕСЯТЬ",      "ОДИННАДЦАТЬ",
     "ДВЕНАДЦАТЬ",   "ТРИНАДЦАТЬ",   "ЧЕТЫРНАДЦАТЬ", "ПЯТНАДЦАТЬ", "ШЕСТНАДЦАТЬ", "СЕМНАДЦАТЬ",
     "ВОСЕМНАДЦАТЬ", "ДЕВЯТНАДЦАТЬ", "ДВАДЦАТЬ"},
    " минус ",
    " плюс ",
    " будет ",
    "СТОП",
    "Тримбола на русском",
    "00000419",
    "ru",
    "Русский",
    "русского",
    "ru",
    0x419,
    {
        {"ноль",         "один",         "два",          "три",        "четыре",      "пять",
         "шесть",        "семь",         "восемь",       "девять",     "десять",      "одиннадцать",
         "двенадцать",   "тринадцать",   "четырнадцать", "пятнадцать", "шестнадцать", "семнадцать",
         "восемнадцать", "девятнадцать", "двадцать"},
        "минус",
        "плюс",
        "будет",
    },
};

// The position decides the number: German is 1, English 2, Russian 3. Reordering the rows changes
// which language each LanguageId names.
constexpr std::array<const LanguageTable*, LanguageCount> Languages{&German, &English, &Russian};
// A count raised without its row would leave a language that names nothing.
static_assert(std::ranges::none_of(Languages, [](const LanguageTable* row) { return !row; }));

} // namespace

const LanguageTable* FindLanguage(LanguageId language) {
    // Numbers start at 1 and the array at 0, so 3 reads index 2. The check comes first because 0
    // would give index -1.
    return IsLanguage(language) ? Languages.at(language - 1) : nullptr;
}

std::optional<std::string_view> StopWord(LanguageId language) {
    if (const LanguageTable* table = FindLanguage(language)) {
        // The view points into a constant row and stays valid for the whole run.
        return table->StopWord;
    }
    return std::nullopt;
}

void SetLanguage(Vocabulary& vocabulary, LanguageId language, const LanguageHooks& hooks) {
    const LanguageTable* table = FindLanguage(language);
    if (!table) {
        // Leaves before anything is written, so the words installed earlier stay whole.
        return;
    }
    for (int i = 0; i < NumberWordCount; ++i) {
        vocabulary.NumberWords[i] = table->NumberWords[i];
    }
    vocabulary.MinusWord = table->MinusWord;
    vocabulary.PlusWord = table->PlusWord;
    vocabulary.IsWord = table->IsWord;
    // Calling an empty std::function throws, so each hook is tested first. The words are already
    // in place when it runs.
    if (hooks.SetCaption) {
        hooks.SetCaption(std::string(table->CaptionText));
    }
    if (hooks.SelectKeyboardLayout) {
        // Receives the whole row, so the hook can take the layout name that its platform uses.
        hooks.SelectKeyboardLayout(*table);
    }
}
