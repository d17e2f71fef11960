// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/Vocabulary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Compares the language tables, and what SetLanguage does with them, against a second copy written
// out by hand. A test installs a language into a Vocabulary while a Recorder notes the hook calls,
// then compares the words and the calls with the matching row. Values outside 1 to LanguageCount
// must change no word and call no hook. Shown spellings such as FUNF and TWELW are expected
// exactly as they stand, so correcting one in the tables fails here.
struct Expected {
    LanguageId language;
    std::vector<std::string> numberWords;
    std::string minus, plus, is, stop, caption, layout, x11Layout, name, nameOf, speechCode;
    std::uint32_t windowsLanguage;
};

// Rows stand in order of id, and a word's position is its number: position 12 of the first row is
// ZWOLF. A new language needs a row here as well, since the number of rows is compared with
// LanguageCount.
const std::vector<Expected>& ExpectedTables() {
    static const std::vector<Expected> tables{
        {1,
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
         0x407},
        {2,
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
         0x409},
        {3,
         {"НОЛЬ",       "ОДИН",        "ДВА",        "ТРИ",          "ЧЕТЫРЕ",
          "ПЯТЬ",       "ШЕСТЬ",       "СЕМЬ",       "ВОСЕМЬ",       "ДЕВЯТЬ",
          "ДЕСЯТЬ",     "ОДИННАДЦАТЬ", "ДВЕНАДЦАТЬ", "ТРИНАДЦАТЬ",   "ЧЕТЫРНАДЦАТЬ",
          "ПЯТНАДЦАТЬ", "ШЕСТНАДЦАТЬ", "СЕМНАДЦАТЬ", "ВОСЕМНАДЦАТЬ", "ДЕВЯТНАДЦАТЬ",
          "ДВАДЦАТЬ"},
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
         0x419},
    };
    return tables;
}

// The hooks keep a pointer to the recorder, so it must stay in place and outlive their use.
struct Recorder {
    std::vector<std::string> calls;
    LanguageHooks Hooks() {
        // Both hooks append to the same list, which makes the order between caption and layout
        // checkable.
        return {[this](const std::string& caption) { calls.push_back("caption:" + caption); },
                [this](const LanguageTable& language) {
                    // Joins both layout names into one entry, for instance "layout:00000409/us".
                    calls.push_back("layout:" + std::string(language.LayoutId) + "/" +
                                    std::string(language.X11Layout));
                }};
    }
};

TEST(Vocabulary, EveryLanguageInstallsItsWordsCaptionAndLayout) {
    for (const Expected& expected : ExpectedTables()) {
        // Adds the language id to failure messages, which would otherwise look alike for the
        // different rows.
        SCOPED_TRACE(int(expected.language));
        // A new Vocabulary and Recorder for each row, so nothing installed by the previous
        // language can satisfy a check.
        Vocabulary vocabulary;
        Recorder recorder;
        SetLanguage(vocabulary, expected.language, recorder.Hooks());
        for (int i = 0; i < NumberWordCount; ++i) {
            EXPECT_EQ(vocabulary.NumberWords[i], expected.numberWords[i]) << "index " << i;
        }
        EXPECT_EQ(vocabulary.MinusWord, expected.minus);
        EXPECT_EQ(vocabulary.PlusWord, expected.plus);
        EXPECT_EQ(vocabulary.IsWord, expected.is);
        // StopWord gives an optional. One without a value compares unequal to the text, so a
        // missing stop word fails here without a separate check.
        EXPECT_EQ(StopWord(expected.language), expected.stop);
        const std::vector<std::string> calls{
            "caption:" + expected.caption, "layout:" + expected.layout + "/" + expected.x11Layout};
        // Comparing whole lists demands exactly one caption followed by one layout: a repeated,
        // missing or swapped call fails.
        EXPECT_EQ(recorder.calls, calls);
        // The names and codes below are not copied into the Vocabulary, so they are read from the
        // table itself.
        const LanguageTable& table = *FindLanguage(expected.language);
        EXPECT_EQ(table.Name, expected.name);
        EXPECT_EQ(table.NameOf, expected.nameOf);
        EXPECT_EQ(table.SpeechCode, expected.speechCode);
        EXPECT_EQ(table.WindowsLanguage, expected.windowsLanguage);
    }
}

// Before the first SetLanguage the words are empty strings, with no default language filled in.
TEST(Vocabulary, StartsEmpty) {
    const Vocabulary vocabulary;
    for (const std::string& word : vocabulary.NumberWords) {
        EXPECT_TRUE(word.empty());
    }
    EXPECT_TRUE(vocabulary.MinusWord.empty() && vocabulary.PlusWord.empty() &&
                vocabulary.IsWord.empty());
}

TEST(Vocabulary, OtherValuesChangeNothing) {
    Vocabulary vocabulary;
    // English goes in first, so that an outside value which cleared or replaced words would be
    // noticed.
    SetLanguage(vocabulary, 2, {});
    // With three languages these are 0, 4, 7 and 255.
    for (const int value : {0, LanguageCount + 1, LanguageCount + 4, 255}) {
        const auto language = static_cast<LanguageId>(value);
        Recorder recorder;
        SetLanguage(vocabulary, language, recorder.Hooks());
        EXPECT_TRUE(recorder.calls.empty());
        // Samples one number word and one joining word to show that English is still installed.
        EXPECT_EQ(vocabulary.NumberWords[12], "TWELW");
        EXPECT_EQ(vocabulary.IsWord, " is ");
        EXPECT_FALSE(StopWord(language).has_value());
    }
    // Fails when a language is added to the program without a row in ExpectedTables, which the
    // other tests would not notice.
    EXPECT_EQ(LanguageCount, static_cast<int>(ExpectedTables().size()));
    // The counter is an int so that it can reach 256 and end the loop. IsLanguage and FindLanguage
    // must agree on each value.
    for (int value = 0; value <= 255; ++value) {
        const auto language = static_cast<LanguageId>(value);
        EXPECT_EQ(IsLanguage(language), value >= 1 && value <= LanguageCount) << value;
        EXPECT_EQ(FindLanguage(language) != nullptr, IsLanguage(language)) << value;
    }
}

TEST(Vocabulary, RussianAfterGermanReplacesEveryWord) {
    Vocabulary vocabulary;
    // Fills the words with German first, so that a word the second call skipped would still be
    // German.
    SetLanguage(vocabulary, 1, {});
    // Created after the German call, so the list holds just what the change to Russian caused.
    Recorder recorder;
    SetLanguage(vocabulary, 3, recorder.Hooks());
    // Positions 0 and 20 are the two ends of the number words.
    EXPECT_EQ(vocabulary.NumberWords[0], "НОЛЬ");
    EXPECT_EQ(vocabulary.NumberWords[20], "ДВАДЦАТЬ");
    EXPECT_EQ(vocabulary.MinusWord, " минус ");
    const std::vector<std::string> calls{"caption:Тримбола на русском", "layout:00000419/ru"};
    EXPECT_EQ(recorder.calls, calls);
}

} // namespace
