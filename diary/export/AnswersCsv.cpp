// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/export/AnswersCsv.h"

#include "diary/figures/DayMath.h"
#include "diary/figures/DiaryData.h"
#include "diary/figures/Seconds.h"
#include "quiz/Quiz.h"
#include "quiz/Vocabulary.h"

#include <array>
#include <charconv>
#include <cstdlib>

namespace {

void AppendNumber(std::string& out, std::int64_t value) {
    std::array<char, 24> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    out.append(digits.data(), result.ptr);
}

// Writes the value in exactly width digits, with leading zeros; returns the end.
char* PutDigits(char* at, std::int64_t value, int width) {
    for (int i = width - 1; i >= 0; --i) {
        at[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return at + width;
}

// Control characters but tab and the line breaks, which quoting keeps inside the cell.
bool IsStrayControl(unsigned char byte) {
    return (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') || byte == 0x7F;
}

// What a lead byte of UTF-8 starts: the sequence's length (0 for none) and the range of the
// byte after it; any later one is 80..BF.
struct Sequence {
    std::size_t Length;
    unsigned char Low;
    unsigned char High;
};

Sequence SequenceOf(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) {
        return {2, 0x80, 0xBF};
    }
    if (lead == 0xE0) {
        return {3, 0xA0, 0xBF}; // no overlong forms
    }
    if (lead == 0xED) {
        return {3, 0x80, 0x9F}; // no surrogates
    }
    if (lead >= 0xE1 && lead <= 0xEF) {
        return {3, 0x80, 0xBF};
    }
    if (lead == 0xF0) {
        return {4, 0x90, 0xBF};
    }
    if (lead == 0xF4) {
        return {4, 0x80, 0x8F}; // nothing above U+10FFFF
    }
    if (lead >= 0xF1 && lead <= 0xF3) {
        return {4, 0x80, 0xBF};
    }
    return {0, 0, 0};
}

// The bytes of the character at the start of text, and whether a cell keeps it: not a stray
// control character, nor bytes that are not UTF-8, of which each longest start of a sequence
// that could still have become a character counts as one.
struct Character {
    std::size_t Bytes;
    bool Kept;
};

Character NextCharacter(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) {
        return {1, !IsStrayControl(lead)};
    }
    const Sequence sequence = SequenceOf(lead);
    if (sequence.Length == 0) {
        return {1, false};
    }
    for (std::size_t i = 1; i < sequence.Length; ++i) {
        const unsigned char low = i == 1 ? sequence.Low : 0x80;
        const unsigned char high = i == 1 ? sequence.High : 0xBF;
        if (i >= text.size() || static_cast<unsigned char>(text[i]) < low ||
            static_cast<unsigned char>(text[i]) > high) {
            return {i, false};
        }
    }
    // C2 80..C2 9F are U+0080..U+009F, the C1 controls.
    return {sequence.Length, lead != 0xC2 || static_cast<unsigned char>(text[1]) >= 0xA0};
}

// Text as a cell holds it: what is not kept becomes U+FFFD, so that no spreadsheet or terminal
// acts on a NUL, an ESC or broken bytes from the journal. The text itself when all is kept.
std::string_view Cleaned(std::string_view text, std::string& buffer) {
    constexpr std::string_view replacement = "\xEF\xBF\xBD";
    bool changed = false;
    for (std::size_t at = 0; at < text.size();) {
        const Character next = NextCharacter(text.substr(at));
        if (!next.Kept && !changed) {
            buffer.assign(text.substr(0, at));
            changed = true;
        }
        if (changed) {
            buffer.append(next.Kept ? text.substr(at, next.Bytes) : replacement);
        }
        at += next.Bytes;
    }
    return changed ? std::string_view(buffer) : text;
}

// A spreadsheet takes a cell that starts with one of these for a formula; an apostrophe in
// front keeps it text.
bool StartsLikeAFormula(std::string_view field) {
    if (field.empty()) {
        return false;
    }
    switch (field.front()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
        return true;
    default:
        return false;
    }
}

bool NeedsQuotes(std::string_view field) {
    // A plain loop: find_first_of searches the set once per character.
    for (const char c : field) {
        if (c == ';' || c == '"' || c == '\r' || c == '\n') {
            return true;
        }
    }
    return false;
}

// A cell of text from the journal: cleaned, guarded against formulas and quoted as needed.
void AppendField(std::string& out, std::string_view text) {
    std::string buffer;
    const std::string_view field = Cleaned(text, buffer);
    const bool quoted = NeedsQuotes(field);
    if (quoted) {
        out.push_back('"');
    }
    if (StartsLikeAFormula(field)) {
        out.push_back('\'');
    }
    if (!quoted) {
        out.append(field);
        return;
    }
    for (const char c : field) {
        if (c == '"') {
            out.push_back('"');
        }
        out.push_back(c);
    }
    out.push_back('"');
}

std::string_view FeedbackWord(JournalOutcome outcome) {
    switch (outcome) {
    case JournalOutcome::Correct:
        return CorrectFeedback;
    case JournalOutcome::TryAgain:
        return TryAgainFeedback;
    case JournalOutcome::Reveal:
        return "НЕправильно";
    case JournalOutcome::NotUnderstood:
        return NotUnderstoodFeedback;
    }
    return {};
}

void AppendLanguage(std::string& out, LanguageId language) {
    if (const LanguageTable* table = FindLanguage(language)) {
        out.append(table->Name);
    } else {
        AppendNumber(out, language);
    }
}

} // namespace

void AppendCsvText(std::string& out, std::string_view text) {
    AppendField(out, text);
}

void AppendLocalDate(std::string& out, LocalDay day) {
    std::array<char, 10> text{};
    char* at = PutDigits(text.data(), day.Day, 2);
    *at++ = '.';
    at = PutDigits(at, day.Month, 2);
    *at++ = '.';
    at = PutDigits(at, day.Year, 4);
    out.append(text.data(), at);
}

void AppendLocalTime(std::string& out, const Moment& moment) {
    const std::int64_t local = LocalMs(moment);
    const std::int64_t dayNumber = LocalDayNumber(moment);
    const LocalDay day = DayOfNumber(dayNumber);
    const std::int64_t secondOfDay = FloorDiv(local, 1000) - dayNumber * 86400;
    const std::int64_t offsetMinutes = std::llabs(moment.OffsetSeconds) / 60;
    // 2026-12-24T18:03:11+03:00
    std::array<char, 25> text{};
    char* at = PutDigits(text.data(), day.Year, 4);
    *at++ = '-';
    at = PutDigits(at, day.Month, 2);
    *at++ = '-';
    at = PutDigits(at, day.Day, 2);
    *at++ = 'T';
    at = PutDigits(at, secondOfDay / 3600, 2);
    *at++ = ':';
    at = PutDigits(at, secondOfDay / 60 % 60, 2);
    *at++ = ':';
    at = PutDigits(at, secondOfDay % 60, 2);
    *at++ = moment.OffsetSeconds < 0 ? '-' : '+';
    at = PutDigits(at, offsetMinutes / 60, 2);
    *at++ = ':';
    at = PutDigits(at, offsetMinutes % 60, 2);
    out.append(text.data(), at);
}

void AppendAnswerCsvRow(std::string& out, const AnswerRecord& answer) {
    AppendLocalTime(out, answer.Time);
    out.push_back(';');
    AppendField(out, answer.Player);
    out.push_back(';');
    AppendLanguage(out, answer.Language);
    out.push_back(';');
    AppendNumber(out, answer.Asked.FirstOperand);
    out.append(answer.Asked.Addition ? " + " : " - ");
    AppendNumber(out, answer.Asked.SecondMagnitude);
    out.push_back(';');
    AppendField(out, answer.Typed);
    out.push_back(';');
    out.append(FeedbackWord(answer.Outcome));
    out.push_back(';');
    out.append(TenthsOfSecondText(answer.ThinkMs));
    out.append("\r\n");
}
