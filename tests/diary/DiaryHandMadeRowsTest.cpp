// SPDX-License-Identifier: GPL-3.0-or-later
// Journals edited by hand: rows the trainer never writes are left out and counted, and nothing
// that reads the rest (the window, the CSV, the repeat rule) meets their values.
#include "diary/figures/DayRange.h"
#include "diary/figures/DiaryData.h"
#include "diary/window/DaysModel.h"
#include "journal/JournalHistory.h"
#include "quiz/Vocabulary.h"
#include "tests/diary/DiaryFixture.h"
#include "tests/ui/CaseName.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <sqlite3.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr LocalDay Dec24{2026, 12, 24};

// One damaged or borderline row. Table and Change are put into the SQL as they stand, so Change
// may set several columns, separated by commas, and may refer to the old values. A case counts as
// refused unless it says otherwise.
struct RowCase {
    std::string Name;
    const char* Table;  // "answers" or "runs": a copy of its first row is changed so
    std::string Change; // the SET clause
    bool Shown = false; // within the limits after all
};

// Runs the statements through SQLite directly, past the journal's own checks. They share one
// connection, so a temporary table made by one is there for the next and is gone after the close.
// The message is copied and everything released before the last ASSERT, which returns from the
// function when it fails.
void Execute(const QString& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    const std::string message = error != nullptr ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message << "\n" << sql;
}

// The tables as an editor may leave them: the same columns without their NOT NULL and CHECK.
constexpr const char* LooseTables = R"sql(
ALTER TABLE answers RENAME TO kept_answers;
CREATE TABLE answers (id INTEGER PRIMARY KEY, run, player, utc_ms, offset_s, language,
  first_operand, second_magnitude, addition, typed, think_ms, outcome, wrong_before);
INSERT INTO answers SELECT * FROM kept_answers;
DROP TABLE kept_answers;
CREATE INDEX answers_by_player_time ON answers(player, utc_ms);
CREATE INDEX answers_by_run ON answers(run, utc_ms);
CREATE INDEX answers_by_time ON answers(utc_ms, id);
ALTER TABLE runs RENAME TO kept_runs;
CREATE TABLE runs (id INTEGER PRIMARY KEY, player, language, start_utc_ms, start_offset_s,
  end_utc_ms, end_offset_s, computer);
INSERT INTO runs SELECT * FROM kept_runs;
DROP TABLE kept_runs;
CREATE INDEX runs_by_player_start ON runs(player, start_utc_ms);
)sql";

class DiaryHandMadeRowsTest : public DiaryFixture, public testing::WithParamInterface<RowCase> {};

// One good answer, 4 + 4 in a run of five minutes, gets a changed copy beside it. The window, the
// CSV, both ways of reading answers and the repeat history then have to agree: a refused copy
// leaves the good row's figures as they were, a copy within the limits counts as a second row.
TEST_P(DiaryHandMadeRowsTest, LeftOutCountedAndNothingElseChanges) {
    settings_.Write({TestSettings::Text(QStringLiteral("Player"), QStringLiteral("Маша"))});
    const auto run = StartRun("Маша", At(Dec24, 9, 0));
    Answer(run, At(Dec24, 9, 1), 4, true, 4, "8", 1000, JournalOutcome::Correct);
    EndRun(run, At(Dec24, 9, 5));
    // Closed first, so that no connection of the trainer is open on the file while its tables are
    // renamed and dropped.
    CloseRecorder();
    const std::string table = GetParam().Table;
    // The copy gets id 2 because id stays the primary key. The loose columns have no type, so
    // SQLite keeps a value as it was given: text stays text and a REAL with a fraction stays REAL,
    // and the reader meets exactly what the case wrote.
    Execute(JournalPath(), std::string(LooseTables) + "CREATE TEMP TABLE copy AS SELECT * FROM " +
                               table + " WHERE id = 1; UPDATE copy SET id = 2, " +
                               GetParam().Change + "; INSERT INTO " + table +
                               " SELECT * FROM copy;");
    const bool shown = GetParam().Shown;

    OpenWindow();
    auto* range = Find<QComboBox>("rangeBox");
    range->setFocus();
    QTest::keyClick(range, Qt::Key_Down); // 30 days -> 365 days
    QTest::keyClick(range, Qt::Key_Down); // -> all of them
    // With all days chosen, no period can be the reason why a row is missing; it has to be refused
    // for its values.
    ASSERT_EQ(range->currentIndex(), int(DayRange::All));
    const auto* line = Find<QLabel>("problemLine");
    if (shown) {
        EXPECT_TRUE(line->isHidden()) << line->text().toStdString();
    } else {
        EXPECT_FALSE(line->isHidden());
        EXPECT_TRUE(
            line->text().contains(QStringLiteral("1 запись журнала не показана: она повреждена.")))
            << line->text().toStdString();
    }
    // One day in the shown cases too. The offset of 18 hours shows how: it is 15 hours more than
    // the usual 3, and utc_ms goes back by 54000000 ms, the same 15 hours, so the local time is
    // still 09:01 on 24 December.
    ASSERT_EQ(Rows("daysTable"), 1);
    // A copied run within the limits adds no answer, so the count of answers rises for the answers
    // table alone.
    const bool secondAnswer = shown && table == "answers";
    EXPECT_EQ(Cell("daysTable", 0, DaysModel::Answers),
              secondAnswer ? QStringLiteral("2") : QStringLiteral("1"));
    if (!shown) {
        // The good run's 09:00 to 09:05. A refused copy of the run must not add its own minutes,
        // nor a refused answer a missed exercise.
        EXPECT_EQ(Cell("daysTable", 0, DaysModel::Played), QStringLiteral("5 мин"));
        EXPECT_EQ(Rows("missedTable"), 0);
    }
    Window().close();

    const auto journal = Journal::Open(JournalPath().toStdString(), JournalAccess::Read);
    ASSERT_EQ(journal->State(), JournalState::Ready) << journal->Message();
    std::ostringstream csv;
    EXPECT_TRUE(WriteAnswersCsv(*journal, {}, csv));
    // Asked for answers alone, since the export reads no runs. The two counters are added because
    // a row may be refused for its time or for another value; either way it has to be counted
    // once.
    if (table == "answers") {
        EXPECT_EQ(journal->SkippedRows() + journal->RowsOutOfTime(std::nullopt), shown ? 0 : 1);
    }
    if (!shown) {
        EXPECT_EQ(csv.str(), "\xEF\xBB\xBF"
                             "Время;Игрок;Язык;Пример;Ответ;Итог;Секунд\r\n"
                             "2026-12-24T09:01:00+03:00;Маша;Русский;4 + 4;8;Правильно;1,0\r\n");
    }
    // The lean read of the figures keeps the same rows with the same numbers; the file's order
    // is not always the order of time.
    std::vector<std::tuple<std::int64_t, std::int64_t, std::int64_t, int, int, int, int, bool,
                           std::int64_t, int, int>>
        kept;
    // Collects the numbers of an answer and none of its text. The sort below takes the id and the
    // time by their places 0 and 2, so a field put in before them would change its order.
    const auto numbers = [&kept](const AnswerRecord& answer) {
        kept.emplace_back(answer.Id, answer.Run, answer.Time.UtcMs, answer.Time.OffsetSeconds,
                          answer.Language, answer.Asked.FirstOperand, answer.Asked.SecondMagnitude,
                          answer.Asked.Addition, answer.ThinkMs, static_cast<int>(answer.Outcome),
                          answer.WrongBefore);
    };
    EXPECT_TRUE(journal->ForEachAnswer({"Маша"}, numbers));
    // Takes the rows out and leaves the list empty for the next reading; the callback appends to
    // the same list. This full reading is what both lean ones are compared with.
    const auto all = std::exchange(kept, {});
    ASSERT_EQ(all.size(), secondAnswer ? 2U : 1U);
    for (const AnswerOrder order : {AnswerOrder::Time, AnswerOrder::Stored}) {
        EXPECT_TRUE(journal->ForEachAnswerFigures("Маша", 0, order, numbers));
        // Brings both readings into the order of time, then id. With the 18-hour offset the copy
        // has id 2 but the earlier time, so the stored order and the order of time can differ
        // though the rows are the same.
        std::sort(kept.begin(), kept.end(), [](const auto& left, const auto& right) {
            return std::tie(std::get<2>(left), std::get<0>(left)) <
                   std::tie(std::get<2>(right), std::get<0>(right));
        });
        EXPECT_EQ(std::exchange(kept, {}), all);
        if (table == "answers") {
            // Still one after several readings of the same journal: the counters must not add up
            // from one reading to the next.
            EXPECT_EQ(journal->SkippedRows() + journal->RowsOutOfTime(std::nullopt), shown ? 0 : 1);
        }
    }
    // The trainer's repeat mode reads the same rows.
    JournalHistory history(*journal, "Маша");
    int past = 0;
    EXPECT_TRUE(history.ForEachAnswer([&past](const PastAnswer& /*answer*/) { ++past; }));
    EXPECT_EQ(past, secondAnswer ? 2 : 1);
}

std::vector<RowCase> RowCases() {
    // Many values sit one step past a limit: 64801 s is 18 hours and a second, 86400001 ms a day
    // and a millisecond, 4102444800000 the first instant of 2100. Others look valid once cut to 32
    // bits: 8589934595 would become 3, the row's own language, and 1099511627776 would become 0.
    // For 3 − 5 each operand is allowed and the result is not. A run may lack its end, but not the
    // end's offset alone.
    std::vector<RowCase> cases{
        {"TimeAtTheStartOf64Bits", "answers", "utc_ms = -9223372036854775808"},
        {"TimeAtTheEndOf64Bits", "answers", "utc_ms = 9223372036854775807"},
        {"TimeBefore1970", "answers", "utc_ms = -1"},
        {"TimeAfter2099", "answers", "utc_ms = 4102444800000"},
        {"TimeAsText", "answers", "utc_ms = 'вчера'"},
        {"TimeAsReal", "answers", "utc_ms = 1766556060000.5"},
        {"TimeNull", "answers", "utc_ms = NULL"},
        {"OffsetOfABillionSeconds", "answers", "offset_s = 1000000000"},
        {"OffsetOfMinusABillionSeconds", "answers", "offset_s = -1000000000"},
        {"OffsetJustOver18Hours", "answers", "offset_s = 64801"},
        {"OffsetNull", "answers", "offset_s = NULL"},
        {"OffsetOf18Hours", "answers", "offset_s = 64800, utc_ms = utc_ms - 54000000", true},
        {"OutcomeZero", "answers", "outcome = 0"},
        {"OutcomeNinetyNine", "answers", "outcome = 99"},
        {"OutcomeNull", "answers", "outcome = NULL"},
        {"LanguageOf2To33Plus3", "answers", "language = 8589934595"},
        {"LanguageZero", "answers", "language = 0"},
        {"LanguageBeyondTheTable", "answers", "language = " + std::to_string(LanguageCount + 1)},
        {"OperandOf2To40", "answers", "first_operand = 1099511627776"},
        {"SecondOf2To40", "answers", "second_magnitude = 1099511627776"},
        {"OperandMinusOne", "answers", "first_operand = -1"},
        {"OperandTwenty", "answers", "first_operand = 20"},
        {"NegativeResult", "answers", "first_operand = 3, second_magnitude = 5, addition = 0"},
        {"AdditionTwo", "answers", "addition = 2"},
        {"ThinkingOfInt64Max", "answers", "think_ms = 9223372036854775807"},
        {"ThinkingNegative", "answers", "think_ms = -1"},
        {"ThinkingOverADay", "answers", "think_ms = 86400001"},
        {"TwoTryAgainsBefore", "answers", "wrong_before = 2"},
        {"TypedNull", "answers", "typed = NULL"},
        {"RunNull", "answers", "run = NULL"},
        {"WithinEveryLimit", "answers",
         "first_operand = 19, second_magnitude = 19, think_ms = 86400000", true},
        {"RunStartAtTheStartOf64Bits", "runs", "start_utc_ms = -9223372036854775808"},
        {"RunStartOffsetOfABillionSeconds", "runs", "start_offset_s = 1000000000"},
        {"RunEndAtTheEndOf64Bits", "runs", "end_utc_ms = 9223372036854775807"},
        {"RunStartNull", "runs", "start_utc_ms = NULL"},
        {"RunEndWithoutItsOffset", "runs", "end_offset_s = NULL"},
        {"RunWithoutAnEnd", "runs", "end_utc_ms = NULL, end_offset_s = NULL", true},
    };
    // Every language of the table is kept, also one added to it.
    for (int language = 1; language <= LanguageCount; ++language) {
        cases.push_back({"Language" + std::to_string(language), "answers",
                         "language = " + std::to_string(language), true});
    }
    return cases;
}
// Each case runs as a test of its own with a new journal, so a damaged row never meets that of
// another case.
INSTANTIATE_TEST_SUITE_P(Rows, DiaryHandMadeRowsTest, testing::ValuesIn(RowCases()), CaseName());

} // namespace
