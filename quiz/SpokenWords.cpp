// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/SpokenWords.h"

namespace {

constexpr SpokenTable German{
    {"null",     "eins",     "zwei",     "drei",     "vier",     "fünf",     "sechs",
     "sieben",   "acht",     "neun",     "zehn",     "elf",      "zwölf",    "dreizehn",
     "vierzehn", "fünfzehn", "sechzehn", "siebzehn", "achtzehn", "neunzehn", "zwanzig"},
    "minus",
    "plus",
    "ist",
};

constexpr SpokenTable English{
    {"zero",     "one",     "two",     "three",     "four",     "five",     "six",
     "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",   "thirteen",
     "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"},
    "minus",
    "plus",
    "is",
};

constexpr SpokenTable Russian{
    {"ноль",         "один",         "два",          "три",        "четыре",      "пять",
     "шесть",        "семь",         "восемь",       "девять",     "десять",      "одиннадцать",
     "двенадцать",   "тринадцать",   "четырнадцать", "пятнадцать", "шестнадцать", "семнадцать",
     "восемнадцать", "девятнадцать", "двадцать"},
    "минус",
    "плюс",
    "будет",
};

} // namespace

const SpokenTable* FindSpokenLanguage(LanguageId language) {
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

std::string SpokenQuestion(LanguageId language, int first, bool addition, int second) {
    const SpokenTable* table = FindSpokenLanguage(language);
    const auto inTable = [](int number) { return number >= 0 && number < NumberWordCount; };
    if (!table || !inTable(first) || !inTable(second)) {
        return {};
    }
    std::string text(table->NumberWords[first]);
    text += ' ';
    text += addition ? table->PlusWord : table->MinusWord;
    text += ' ';
    text += table->NumberWords[second];
    text += ' ';
    text += table->IsWord;
    return text;
}
