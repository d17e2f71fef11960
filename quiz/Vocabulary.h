// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/LanguageId.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

inline constexpr int NumberWordCount = 21;

// The words of the installed language; all empty until a language is installed.
struct Vocabulary {
    std::array<std::string, NumberWordCount> NumberWords;
    std::string MinusWord;
    std::string PlusWord;
    std::string IsWord;
};

// What installing a language does outside the tables: the window caption and the keyboard
// layout. Either may be left empty, and then nothing happens for it.
struct LanguageHooks {
    std::function<void(const std::string& caption)> SetCaption;
    std::function<void(const std::string& layoutId)> SelectKeyboardLayout;
};

// Everything that changes with the language, as one row of the table.
struct LanguageTable {
    std::array<std::string_view, NumberWordCount> NumberWords;
    std::string_view MinusWord;
    std::string_view PlusWord;
    std::string_view IsWord;
    std::string_view StopWord;
    std::string_view CaptionText;
    std::string_view LayoutId;
};

// The row of a language, or nothing for a value that names none.
const LanguageTable* FindLanguage(LanguageId language);

// The stop word of a language, or nothing for a value that names none.
std::optional<std::string_view> StopWord(LanguageId language);

// Installs the words of languages 1..3, then sets the caption and selects the keyboard layout;
// any other value changes nothing at all.
void SetLanguage(Vocabulary& vocabulary, LanguageId language, const LanguageHooks& hooks);
