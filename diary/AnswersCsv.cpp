// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/AnswersCsv.h"

#include "diary/DayMath.h"
#include "diary/DiaryData.h"
#include "quiz/Quiz.h"

#include <array>
#include <charconv>
#include <cstdlib>

namespace {

// Turns one recorded answer into one line of a semicolon-separated table that ends in CR LF.
// AppendAnswerCsvRow sets the order of the columns and has helpers append each one to the same
// string, so a caller can gather many rows in one buffer. Only the player and the typed text go
// through the quoting; the other columns are made of numbers and fixed words.
void AppendNumber(std::string& out, std::int64_t value) {
    // The longest 64-bit value takes 20 characters with its sign, so the conversion cannot run out
    // of room.
    std::array<char, 24> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    out.append(digits.data(), result.ptr);
}

// Writes the value in exactly width digits, with leading zeros; returns the end.
char* PutDigits(char* at, std::int64_t value, int width) {
    // Filled from the last digit backwards: 7 in width 2 puts '7' at index 1, then '0' at index 0.
    // The value must not be negative and must fit the width, as higher digits are dropped.
    for (int i = width - 1; i >= 0; --i) {
        at[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    return at + width;
}

bool NeedsQuotes(std::string_view field) {
    // A plain loop: find_first_of searches the set once per character.
    for (const char c : field) {
        // The separator, the quote itself and both line-break characters would otherwise be read
        // as the table's own structure.
        if (c == ';' || c == '"' || c == '\r' || c == '\n') {
            return true;
        }
    }
    return false;
}

void AppendField(std::string& out, std::string_view field) {
    if (!NeedsQuotes(field)) {
        out.append(field);
        return;
    }
    out.push_back('"');
    for (const char c : field) {
        if (c == '"') {
            // A quote inside a quoted field is doubled: a"b is written as "a""b".
            out.push_back('"');
        }
        out.push_back(c);
    }
    out.push_back('"');
}

std::string_view LanguageName(LanguageId language) {
    switch (language) {
    case 1:
        return "Немецкий";
    case 2:
        return "Английский";
    case 3:
        return "Русский";
    default:
        return {};
    }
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
    // Reached by a value none of the cases names; its column stays empty.
    return {};
}

void AppendLanguage(std::string& out, LanguageId language) {
    const std::string_view name = LanguageName(language);
    // A language without a name here is written as its number, so the row still tells which it
    // was.
    if (name.empty()) {
        AppendNumber(out, language);
    } else {
        out.append(name);
    }
}

// Tenths of a second, half up: 3.35 s is "3,4", 3.349 s "3,3".
void AppendSeconds(std::string& out, std::int64_t ms) {
    const std::int64_t tenths = FloorDiv(ms + 50, 100);
    // The sign is written apart because the whole part can be 0: -3 tenths split into 0 and 3 and
    // come out as -0,3.
    if (tenths < 0) {
        out.push_back('-');
    }
    const std::int64_t magnitude = std::llabs(tenths);
    AppendNumber(out, magnitude / 10);
    out.push_back(',');
    AppendNumber(out, magnitude % 10);
}

} // namespace

void AppendLocalTime(std::string& out, const Moment& moment) {
    const std::int64_t local = LocalMs(moment);
    const std::int64_t dayNumber = LocalDayNumber(moment);
    const LocalDay day = DayOfNumber(dayNumber);
    // Seconds since local midnight: 18:03:11 is 64991, from which the divisions below take 18, 3
    // and 11.
    const std::int64_t secondOfDay = FloorDiv(local, 1000) - dayNumber * 86400;
    // The magnitude only, as the sign is written separately: -12600 s gives 210 minutes, shown as
    // -03:30.
    const std::int64_t offsetMinutes = std::llabs(moment.OffsetSeconds) / 60;
    // 2026-12-24T18:03:11+03:00
    std::array<char, 25> text{};
    // The pieces fill the 25 characters exactly, so a wider field needs a larger array.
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
    // The second operand is stored without a sign, so the operation has to supply it.
    out.append(answer.Asked.Addition ? " + " : " - ");
    AppendNumber(out, answer.Asked.SecondMagnitude);
    out.push_back(';');
    AppendField(out, answer.Typed);
    out.push_back(';');
    out.append(FeedbackWord(answer.Outcome));
    out.push_back(';');
    // The decimal comma needs no quoting, since the columns are parted by semicolons.
    AppendSeconds(out, answer.ThinkMs);
    out.append("\r\n");
}
