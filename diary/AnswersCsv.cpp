// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/AnswersCsv.h"

#include "diary/DayMath.h"
#include "diary/DiaryData.h"
#include "quiz/Quiz.h"

#include <array>
#include <charconv>
#include <cstdlib>

namespace {

void AppendNumber(std::string& out, std::int64_t value) {
    std::array<char, 24> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    out.append(digits.data(), result.ptr);
}

// At least two digits, or four for a year.
void AppendPadded(std::string& out, std::int64_t value, int width) {
    for (std::int64_t limit = 10; width > 1; --width, limit *= 10) {
        if (value < limit) {
            out.push_back('0');
        }
    }
    AppendNumber(out, value);
}

void AppendField(std::string& out, std::string_view field) {
    if (field.find_first_of(";\"\r\n") == std::string_view::npos) {
        out.append(field);
        return;
    }
    out.push_back('"');
    for (const char c : field) {
        if (c == '"') {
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
    return {};
}

void AppendLanguage(std::string& out, LanguageId language) {
    const std::string_view name = LanguageName(language);
    if (name.empty()) {
        AppendNumber(out, language);
    } else {
        out.append(name);
    }
}

// Tenths of a second, half up: 3.35 s is "3,4", 3.349 s "3,3".
void AppendSeconds(std::string& out, std::int64_t ms) {
    const std::int64_t tenths = FloorDiv(ms + 50, 100);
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
    const LocalDay day = DayOfNumber(FloorDiv(local, DayMs));
    const std::int64_t secondOfDay = FloorDiv(local, 1000) - FloorDiv(local, DayMs) * 86400;
    AppendPadded(out, day.Year, 4);
    out.push_back('-');
    AppendPadded(out, day.Month, 2);
    out.push_back('-');
    AppendPadded(out, day.Day, 2);
    out.push_back('T');
    AppendPadded(out, secondOfDay / 3600, 2);
    out.push_back(':');
    AppendPadded(out, secondOfDay / 60 % 60, 2);
    out.push_back(':');
    AppendPadded(out, secondOfDay % 60, 2);
    out.push_back(moment.OffsetSeconds < 0 ? '-' : '+');
    const std::int64_t offsetMinutes = std::llabs(moment.OffsetSeconds) / 60;
    AppendPadded(out, offsetMinutes / 60, 2);
    out.push_back(':');
    AppendPadded(out, offsetMinutes % 60, 2);
}

void AppendAnswerCsvRow(std::string& out, const AnswerRecord& answer) {
    AppendLocalTime(out, answer.Time);
    out.push_back(';');
    AppendField(out, answer.Player);
    out.push_back(';');
    AppendLanguage(out, answer.Language);
    out.push_back(';');
    AppendNumber(out, answer.FirstOperand);
    out.append(answer.Addition ? " + " : " - ");
    AppendNumber(out, answer.SecondMagnitude);
    out.push_back(';');
    AppendField(out, answer.Typed);
    out.push_back(';');
    out.append(FeedbackWord(answer.Outcome));
    out.push_back(';');
    AppendSeconds(out, answer.ThinkMs);
    out.append("\r\n");
}
