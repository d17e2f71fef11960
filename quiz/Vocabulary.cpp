// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/Vocabulary.h"

namespace {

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
};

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
};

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
};

} // namespace

const LanguageTable* FindLanguage(LanguageId language) {
    switch (language) {
    case 1:
        return &German;
    case 2:
        return &English;
    case 3:
        return &Russian;
    default:
        return nullptr;
    }
}

std::optional<std::string_view> StopWord(LanguageId language) {
    if (const LanguageTable* table = FindLanguage(language)) {
        return table->StopWord;
    }
    return std::nullopt;
}

void SetLanguage(Vocabulary& vocabulary, LanguageId language, const LanguageHooks& hooks) {
    const LanguageTable* table = FindLanguage(language);
    if (!table) {
        return;
    }
    for (int i = 0; i < NumberWordCount; ++i) {
        vocabulary.NumberWords[i] = table->NumberWords[i];
    }
    vocabulary.MinusWord = table->MinusWord;
    vocabulary.PlusWord = table->PlusWord;
    vocabulary.IsWord = table->IsWord;
    if (hooks.SetCaption) {
        hooks.SetCaption(std::string(table->CaptionText));
    }
    if (hooks.SelectKeyboardLayout) {
        hooks.SelectKeyboardLayout(std::string(table->LayoutId));
    }
}
