// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/SpokenWords.h"
#include "quiz/Quiz.h"
#include "quiz/Vocabulary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace {

// The text in small letters, for the Latin and the Cyrillic capitals the tables use.
std::string Lower(std::string_view text) {
    // Works on bytes, as UTF-8 spreads a Cyrillic letter over two of them and no locale is
    // consulted.
    std::string lower;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Bytes of a multi-byte character are 0x80 or more, so this test can't catch half of one.
        if (byte >= 'A' && byte <= 'Z') {
            lower += static_cast<char>(byte - 'A' + 'a');
        } else if (byte == 0xD0 && i + 1 < text.size()) {
            // А..П (D0 90..9F) become а..п (D0 B0..BF), Р..Я (D0 A0..AF) р..я (D1 80..8F).
            const auto next = static_cast<unsigned char>(text[++i]);
            // The second byte was consumed by the ++i above, so the loop won't meet it again as a
            // character of its own.
            if (next >= 0x90 && next <= 0x9F) {
                lower += {static_cast<char>(0xD0), static_cast<char>(next + 0x20)};
            } else if (next >= 0xA0 && next <= 0xAF) {
                // The lead byte has to change here: adding 0x20 to A0 gives C0, past BF, the
                // highest second byte UTF-8 allows. So Р, D0 A0, becomes р, D1 80.
                lower += {static_cast<char>(0xD1), static_cast<char>(next - 0x20)};
            } else {
                // Letters that are already small, such as а (D0 B0), pass unchanged, so lowering a
                // lowered text gives the same text.
                lower += {static_cast<char>(byte), static_cast<char>(next)};
            }
        } else {
            // Takes small ASCII, spaces, both bytes of ü, and a D0 that ends the text with nothing
            // after it.
            lower += static_cast<char>(byte);
        }
    }
    return lower;
}

// A capital is whatever Lower would change, so just A..Z and А..Я count.
bool HasCapital(std::string_view text) {
    return Lower(text) != text;
}

// Gives a view into the caller's text, which must outlive it. " minus " becomes "minus", and a
// text of nothing but spaces becomes empty.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

// The only spoken words that are not the shown ones in small letters.
const std::map<std::pair<LanguageId, int>, std::string_view>& Differing() {
    // Keyed by language and number. {1, 0} is here because lowering NOLL would give "noll", and
    // {2, 12} because TWELW would give "twelw".
    static const std::map<std::pair<LanguageId, int>, std::string_view> words{
        {{1, 0}, "null"},      {{1, 5}, "fünf"},    {{1, 12}, "zwölf"},
        {{1, 15}, "fünfzehn"}, {{2, 12}, "twelve"},
    };
    return words;
}

class SpokenWordsTest : public testing::TestWithParam<LanguageId> {};

// Language 3 has no entry in Differing, so its 21 words are checked purely against Lower. For
// language 1, word 12 is expected as "zwölf", while word 11 is expected as the lowered ELF.
TEST_P(SpokenWordsTest, AreTheShownOnesInSmallLettersButTheMisspelledOnes) {
    const LanguageId language = GetParam();
    const LanguageTable* shown = FindLanguage(language);
    const SpokenTable* spoken = FindSpokenLanguage(language);
    // Fatal checks, because both pointers are dereferenced below.
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(spoken, nullptr);
    for (int i = 0; i < NumberWordCount; ++i) {
        const auto differing = Differing().find({language, i});
        const std::string expected = differing != Differing().end() ? std::string(differing->second)
                                                                    : Lower(shown->NumberWords[i]);
        EXPECT_EQ(spoken->NumberWords[i], expected) << "word " << i;
        // Not implied by the line above: an expectation taken from Differing has not been through
        // Lower.
        EXPECT_FALSE(HasCapital(spoken->NumberWords[i])) << "word " << i;
    }
    // The shown joining words carry a space on both sides and the spoken ones none, so the shown
    // ones are trimmed before comparing.
    EXPECT_EQ(spoken->MinusWord, Lower(Trimmed(shown->MinusWord)));
    EXPECT_EQ(spoken->PlusWord, Lower(Trimmed(shown->PlusWord)));
    EXPECT_EQ(spoken->IsWord, Lower(Trimmed(shown->IsWord)));
}

// The end of Range is exclusive, hence LanguageCount + 1 to take in the last language.
INSTANTIATE_TEST_SUITE_P(Languages, SpokenWordsTest,
                         testing::Range(LanguageId{1}, static_cast<LanguageId>(LanguageCount + 1)),
                         [](const testing::TestParamInfo<LanguageId>& info) {
                             // The id becomes the end of the test's name, where GoogleTest accepts
                             // letters, digits and underscores.
                             return std::to_string(info.param);
                         });

// Literals on both sides, unlike the comparison above, which would still pass if a shown and a
// spoken word changed together. "двадцать" has letters from both halves of the Cyrillic
// conversion.
TEST(SpokenWords, TheMisspelledShownWordsAreSaidAsWords) {
    EXPECT_EQ(FindLanguage(1)->NumberWords[5], "FUNF");
    EXPECT_EQ(FindSpokenLanguage(1)->NumberWords[5], "fünf");
    EXPECT_EQ(FindLanguage(2)->NumberWords[12], "TWELW");
    EXPECT_EQ(FindSpokenLanguage(2)->NumberWords[12], "twelve");
    EXPECT_EQ(FindSpokenLanguage(3)->NumberWords[20], "двадцать");
}

// Tries the value below the first language, the one just above the last, and 255.
TEST(SpokenWords, NoRowForAValueThatNamesNoLanguage) {
    EXPECT_EQ(FindSpokenLanguage(0), nullptr);
    EXPECT_EQ(FindSpokenLanguage(static_cast<LanguageId>(LanguageCount + 1)), nullptr);
    EXPECT_EQ(FindSpokenLanguage(255), nullptr);
}

struct QuestionCase {
    LanguageId Language;
    int First;
    bool Addition;
    int Second;
    std::string_view Said;
};

// The last three cases give an empty text instead of a partial one: language 0, the number 21
// where words end at 20, and a negative number.
TEST(SpokenWords, QuestionIsTheSpokenWordsBetweenSingleSpaces) {
    const QuestionCase cases[] = {
        {1, 5, false, 5, "fünf minus fünf ist"},
        {1, 0, true, 12, "null plus zwölf ist"},
        {2, 12, true, 0, "twelve plus zero is"},
        {3, 20, false, 15, "двадцать минус пятнадцать будет"},
        {0, 1, true, 1, ""},
        {1, 21, false, 0, ""},
        {2, 0, true, -1, ""},
    };
    for (const QuestionCase& each : cases) {
        EXPECT_EQ(SpokenQuestion(each.Language, each.First, each.Addition, each.Second), each.Said)
            << int(each.Language) << " " << each.First << " " << each.Second;
    }
}

// The shown question, word by word, in the spoken words of its language.
std::string SpokenFromShown(LanguageId language, std::string_view shown) {
    // Dereferenced unchecked, so the language must be one of 1 to LanguageCount, as in the loop
    // that calls this.
    const LanguageTable& table = *FindLanguage(language);
    const SpokenTable& spoken = *FindSpokenLanguage(language);
    std::string said;
    std::size_t at = 0;
    while (at < shown.size()) {
        // After the last word find gives npos, which min brings down to the end of the text.
        const std::size_t end = std::min(shown.find(' ', at), shown.size());
        const std::string_view word = shown.substr(at, end - at);
        at = end + 1;
        // Two spaces in a row enclose an empty word, which would otherwise be said as "?".
        if (word.empty()) {
            continue;
        }
        // A word found in no table stays "?", so the comparison fails visibly instead of the word
        // silently dropping out.
        std::string_view saidWord = "?";
        for (int i = 0; i < NumberWordCount; ++i) {
            if (table.NumberWords[i] == word) {
                saidWord = spoken.NumberWords[i];
            }
        }
        // The splitting has already removed the spaces, so the table's joining words must lose
        // theirs to match.
        if (word == Trimmed(table.PlusWord)) {
            saidWord = spoken.PlusWord;
        } else if (word == Trimmed(table.MinusWord)) {
            saidWord = spoken.MinusWord;
        } else if (word == Trimmed(table.IsWord)) {
            saidWord = spoken.IsWord;
        }
        if (!said.empty()) {
            said += ' ';
        }
        said += saidWord;
    }
    return said;
}

// Builds the expected speech from the shown text, not from the operands, so the window and the
// voice can't drift apart unnoticed.
TEST(SpokenWords, TheQuizSaysTheQuestionTheWindowShows) {
    Settings settings;
    settings.HiLevel = 40;
    Vocabulary vocabulary;
    Quiz quiz(vocabulary, settings);
    quiz.Random().Seed(99);
    for (LanguageId language = 1; language <= LanguageCount; ++language) {
        // One quiz goes through the languages in turn, so words left over from the previous
        // language would show up as a mismatch.
        quiz.StartQuiz(language, {});
        for (int i = 0; i < 200; ++i) {
            quiz.NewQuestion();
            ASSERT_EQ(quiz.SpokenQuestionText(), SpokenFromShown(language, quiz.QuestionText))
                << quiz.QuestionText;
        }
    }
}

TEST(SpokenWords, WithoutALanguageNothingIsSaid) {
    Settings settings;
    Vocabulary vocabulary;
    Quiz quiz(vocabulary, settings);
    quiz.StartQuiz(0, {});
    // A question is drawn before the check, so the empty text is not just the state before the
    // first question.
    quiz.NewQuestion();
    EXPECT_EQ(quiz.SpokenQuestionText(), "");
}

} // namespace
