// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/LanguageId.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

inline constexpr int NumberWordCount = 21;

// The question languages are numbered 1..LanguageCount.
inline constexpr int LanguageCount = 3;

// Whether a value names one of the question languages.
constexpr bool IsLanguage(int language) {
    return language >= 1 && language <= LanguageCount;
}

// The words of the installed language; all empty until a language is installed.
struct Vocabulary {
    std::array<std::string, NumberWordCount> NumberWords;
    std::string MinusWord;
    std::string PlusWord;
    std::string IsWord;
};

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

// Everything that changes with the language, as one row of the table.
struct LanguageTable {
    std::array<std::string_view, NumberWordCount> NumberWords;
    std::string_view MinusWord;
    std::string_view PlusWord;
    std::string_view IsWord;
    std::string_view StopWord;
    std::string_view CaptionText;
    std::string_view LayoutId;         // the Windows keyboard layout, "00000409"
    std::string_view X11Layout;        // the XKB layout standing for it, "us"
    std::string_view Name;             // "Немецкий", as the dialog and the diary show it
    std::string_view NameOf;           // "немецкого", as in "no voice for German"
    std::string_view SpeechCode;       // the voice's language for speech-dispatcher, "de"
    std::uint32_t WindowsLanguage = 0; // the voice's language for SAPI, 0x407
    SpokenTable Spoken;
};

// What installing a language does outside the tables: the window caption and the keyboard
// layout. Either may be left empty, and then nothing happens for it.
struct LanguageHooks {
    std::function<void(const std::string& caption)> SetCaption;
    std::function<void(const LanguageTable& language)> SelectKeyboardLayout;
};

// The row of a language, or nothing for a value that names none.
const LanguageTable* FindLanguage(LanguageId language);

// The stop word of a language, or nothing for a value that names none.
std::optional<std::string_view> StopWord(LanguageId language);

// Installs the words of a language, then sets the caption and selects the keyboard layout;
// any other value changes nothing at all.
void SetLanguage(Vocabulary& vocabulary, LanguageId language, const LanguageHooks& hooks);
