// SPDX-License-Identifier: GPL-3.0-or-later
#include "Answers.h"
#include "diary/export/AnswersCsv.h"

#include <gtest/gtest.h>

namespace {

// One answer and the exact line it must become. The answer goes through AppendAnswerCsvRow and the
// result is compared byte for byte, the closing carriage return and line feed included.
struct RowCase {
    const char* Name;
    AnswerRecord Answer;
    // Semicolons part the fields, which leaves the comma free as the decimal mark of the seconds.
    std::string Expected;
};

// googletest finds this through the namespace of the type, so it must stay beside RowCase. Without
// it a failing case would be printed as raw bytes.
void PrintTo(const RowCase& c, std::ostream* out) {
    *out << c.Name;
}

// The answer comes by value, so the caller's record is left alone and the call can be nested
// inside a RowCase. Time, outcome and exercise pass through unchanged.
AnswerRecord With(AnswerRecord answer, const std::string& player, const std::string& typed,
                  std::int64_t thinkMs) {
    answer.Player = player;
    answer.Typed = typed;
    answer.ThinkMs = thinkMs;
    return answer;
}

// 2026-12-24T15:03:11.999Z.
constexpr std::int64_t ChristmasEve = 1798124591999;

// The default offset of 10800 seconds is three hours, so 15:03:11 UTC is written as
// 18:03:11+03:00. The .999 of the moment is cut off, where rounding would give 18:03:12. The 3400
// ms of thinking become 3,4.
AnswerRecord Plain(JournalOutcome outcome = JournalOutcome::Correct, int offsetSeconds = 10800) {
    return Answer({ChristmasEve, offsetSeconds}, outcome, 0, 3400);
}

class AnswerCsvRowTest : public testing::TestWithParam<RowCase> {};

TEST_P(AnswerCsvRowTest, WritesTheRow) {
    // The function appends, so the row has to start empty for the comparison to hold.
    std::string row;
    AppendAnswerCsvRow(row, GetParam().Answer);
    EXPECT_EQ(row, GetParam().Expected);
}

// Seconds are rounded to a tenth, halves going up: 3350 ms gives 3,4, 3349 gives 3,3, and 59950
// carries over to 60,0. A negative offset moves the clock back, so -34200 seconds turn 15:03:11
// into 05:33:11-09:30. A field is quoted, its inner quotes doubled, when it holds a semicolon, a
// quote or a line break; a comma or a space leaves it bare. The lambda makes Name the test's name,
// so names must be unique and built of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnswerCsvRowTest,
    testing::Values(
        RowCase{"right", Plain(),
                "2026-12-24T18:03:11+03:00;Маша;Немецкий;7 - 3;4;Правильно;3,4\r\n"},
        RowCase{"try_again", Plain(JournalOutcome::TryAgain),
                "2026-12-24T18:03:11+03:00;Маша;Немецкий;7 - 3;4;Попробуй еще раз;3,4\r\n"},
        RowCase{"revealed", Plain(JournalOutcome::Reveal),
                "2026-12-24T18:03:11+03:00;Маша;Немецкий;7 - 3;4;НЕправильно;3,4\r\n"},
        RowCase{"not_understood", With(Plain(JournalOutcome::NotUnderstood), "Маша", "abc", 900),
                "2026-12-24T18:03:11+03:00;Маша;Немецкий;7 - 3;abc;Не понял;0,9\r\n"},
        RowCase{"english_addition", Exercise(Plain(), 2, 13, true, 0),
                "2026-12-24T18:03:11+03:00;Маша;Английский;13 + 0;4;Правильно;3,4\r\n"},
        RowCase{"russian", Exercise(Plain(), 3, 0, false, 19),
                "2026-12-24T18:03:11+03:00;Маша;Русский;0 - 19;4;Правильно;3,4\r\n"},
        RowCase{"utc_is_plus_zero", Plain(JournalOutcome::Correct, 0),
                "2026-12-24T15:03:11+00:00;Маша;Немецкий;7 - 3;4;Правильно;3,4\r\n"},
        RowCase{"west_of_utc_half_hour", Plain(JournalOutcome::Correct, -(9 * 3600 + 30 * 60)),
                "2026-12-24T05:33:11-09:30;Маша;Немецкий;7 - 3;4;Правильно;3,4\r\n"},
        RowCase{"quarter_hour_offset", Plain(JournalOutcome::Correct, 5 * 3600 + 45 * 60),
                "2026-12-24T20:48:11+05:45;Маша;Немецкий;7 - 3;4;Правильно;3,4\r\n"},
        RowCase{"name_with_semicolon_quote_and_line_break",
                With(Plain(), "Аня; \"Зайка\"\r\nвторая", "4", 3400),
                "2026-12-24T18:03:11+03:00;\"Аня; \"\"Зайка\"\"\r\nвторая\";Немецкий;7 - 3;4;"
                "Правильно;3,4\r\n"},
        RowCase{"bare_line_feed_is_quoted", With(Plain(), "a\nb", "4", 3400),
                "2026-12-24T18:03:11+03:00;\"a\nb\";Немецкий;7 - 3;4;Правильно;3,4\r\n"},
        RowCase{"comma_and_space_stay_bare", With(Plain(), "Петя, 2 класс", "4", 3400),
                "2026-12-24T18:03:11+03:00;Петя, 2 класс;Немецкий;7 - 3;4;Правильно;3,4\r\n"},
        RowCase{"typed_quote_is_quoted",
                With(Plain(JournalOutcome::NotUnderstood), "Маша", "1\"", 3400),
                "2026-12-24T18:03:11+03:00;Маша;Немецкий;7 - 3;\"1\"\"\";Не понял;3,4\r\n"},
        RowCase{"half_a_tenth_rounds_up", With(Plain(), "Маша", "4", 3350),
                "2026-12-24T18:03:11+03:00;Маша;Немецкий;7 - 3;4;Правильно;3,4\r\n"},
        RowCase{"below_half_rounds_down", With(Plain(), "Маша", "4", 3349),
                "2026-12-24T18:03:11+03:00;Маша;Немецкий;7 - 3;4;Правильно;3,3\r\n"},
        RowCase{"zero_seconds", With(Plain(), "Маша", "4", 0),
                "2026-12-24T18:03:11+03:00;Маша;Немецкий;7 - 3;4;Правильно;0,0\r\n"},
        RowCase{"rounding_carries_into_the_seconds", With(Plain(), "Маша", "4", 59950),
                "2026-12-24T18:03:11+03:00;Маша;Немецкий;7 - 3;4;Правильно;60,0\r\n"},
        RowCase{"empty_typed_text", With(Plain(JournalOutcome::NotUnderstood), "Маша", "", 1250),
                "2026-12-24T18:03:11+03:00;Маша;Немецкий;7 - 3;;Не понял;1,3\r\n"}),
    [](const testing::TestParamInfo<RowCase>& info) { return info.param.Name; });

// The journal's texts, the player's name and the typed answer, as their cells: never a formula
// for a spreadsheet, never a control character or broken bytes.
struct CellCase {
    const char* Name;
    // A std::string and not a C string, since one case holds a NUL byte in the middle.
    std::string Text;
    // The cell as it stands in the row, with its surrounding quotes when the text needs them.
    std::string Cell;
};

void PrintTo(const CellCase& c, std::ostream* out) {
    *out << c.Name;
}

class AnswerCsvCellTest : public testing::TestWithParam<CellCase> {};

TEST_P(AnswerCsvCellTest, WritesTheNameAndTheTypedText) {
    std::string row;
    // The same text goes in as the name and as the typed answer, so each case holds both columns
    // to one rule.
    AppendAnswerCsvRow(row, With(Plain(), GetParam().Text, GetParam().Text, 3400));
    EXPECT_EQ(row, "2026-12-24T18:03:11+03:00;" + GetParam().Cell + ";Немецкий;7 - 3;" +
                       GetParam().Cell + ";Правильно;3,4\r\n");
}

using namespace std::string_literals;

// An apostrophe goes before =, +, -, @, a tab or a carriage return in first place only. Other
// control characters and ill-formed UTF-8 become EF BF BD, the replacement character; the byte 01
// before =1 is replaced, so no apostrophe is needed. A sequence cut short gives one replacement,
// while C0 AF gives two and ED A0 80 three. Literals are split after a hex escape because it would
// swallow a following digit or a letter such as b. The NUL is split from the 2 because the two
// would read as one octal escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnswerCsvCellTest,
    testing::Values(CellCase{"equals_sign", "=1+1", "'=1+1"}, CellCase{"plus_sign", "+15", "'+15"},
                    CellCase{"minus_sign", "-1", "'-1"},
                    CellCase{"at_sign", "@SUM(A1)", "'@SUM(A1)"},
                    CellCase{"tab_first", "\tx", "'\tx"},
                    CellCase{"carriage_return_first", "\r=1", "\"'\r=1\""},
                    CellCase{"formula_with_semicolon_and_quote", "=HYPERLINK(\"x\";1)",
                             "\"'=HYPERLINK(\"\"x\"\";1)\""},
                    CellCase{"sign_later_stays", "Аня=+-@", "Аня=+-@"},
                    CellCase{"line_feed_first_is_quoted_only", "\nx", "\"\nx\""},
                    CellCase{"nul", "4\0"s + "2",
                             "4\xEF\xBF\xBD"
                             "2"},
                    CellCase{"escape_sequence", "\x1b[31m", "\xEF\xBF\xBD[31m"},
                    CellCase{"delete", "a\x7F", "a\xEF\xBF\xBD"},
                    CellCase{"c1_control",
                             "a\xC2\x9B"
                             "b",
                             "a\xEF\xBF\xBD"
                             "b"},
                    CellCase{"no_break_space_stays",
                             "a\xC2\xA0"
                             "b",
                             "a\xC2\xA0"
                             "b"},
                    CellCase{"control_before_a_sign_needs_no_apostrophe", "\x01=1",
                             "\xEF\xBF\xBD=1"},
                    CellCase{"byte_that_starts_nothing",
                             "\xFF"
                             "1",
                             "\xEF\xBF\xBD"
                             "1"},
                    CellCase{"overlong_slash", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
                    CellCase{"surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
                    CellCase{"above_the_last_character", "\xF4\x90\x80\x80",
                             "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
                    CellCase{"cut_off_at_the_end_is_one_character", "Маш\xD0", "Маш\xEF\xBF\xBD"},
                    CellCase{"cut_off_inside_is_one_character",
                             "\xE2\x82"
                             "4",
                             "\xEF\xBF\xBD"
                             "4"},
                    CellCase{"four_bytes_stay", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
                    CellCase{"highest_character_stays", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"}),
    [](const testing::TestParamInfo<CellCase>& info) { return info.param.Name; });

// EF BB BF is the UTF-8 byte order mark, by which spreadsheets recognise the encoding. The ten
// bytes after it spell the first heading, and the seven headings match the seven fields of a row.
TEST(AnswersCsvStartTest, IsTheMarkAndTheHeader) {
    EXPECT_EQ(AnswersCsvStart, "\xEF\xBB\xBF\xD0\x92\xD1\x80\xD0\xB5\xD0\xBC\xD1\x8F;"
                               "Игрок;Язык;Пример;Ответ;Итог;Секунд\r\n");
}

// One millisecond before the epoch belongs to the second 23:59:59 of the day before. Division that
// rounds toward zero would give 1970-01-01T00:00:00, so the time has to be rounded down.
TEST(LocalTimeTest, BeforeTheEpochAndAtMidnight) {
    std::string text;
    AppendLocalTime(text, {-1, 0});
    EXPECT_EQ(text, "1969-12-31T23:59:59+00:00");
    // AppendLocalTime adds to the text, so the first result must go before the second is compared.
    text.clear();
    // Exactly 20812 whole days after the epoch: midnight already counts to the new day and is
    // never written as 24:00:00.
    AppendLocalTime(text, {1798156800000, 0});
    EXPECT_EQ(text, "2026-12-25T00:00:00+00:00");
}

} // namespace
