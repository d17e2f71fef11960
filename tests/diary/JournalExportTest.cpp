// SPDX-License-Identifier: GPL-3.0-or-later
#include "Answers.h"
#include "SmallJournal.h"
#include "diary/export/AnswersCsv.h"
#include "diary/figures/DiaryData.h"
#include "journal/Journal.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Records a small two-player journal, reads it back and checks both ways out of it: the CSV text
// and the diary's figures. The fixture writes the journal before each of its tests, which then
// open it for reading and pass it to WriteAnswersCsv or ReadDiary. The expected texts and numbers
// follow from the recorded runs, so they have to change together.
class JournalExportTest : public testing::Test {
protected:
    void SetUp() override { RecordSmallJournal(files_); }

    // EXPECT, since ASSERT returns without a value and cannot stand in a function that returns
    // one; a journal that is not ready is reported and still handed back.
    std::unique_ptr<Journal> Open() const {
        auto journal = Journal::Open(files_.PathUtf8(), JournalAccess::Read);
        EXPECT_EQ(journal->State(), JournalState::Ready) << journal->Message();
        return journal;
    }

    JournalFixture files_;
};

TEST_F(JournalExportTest, WritesEveryAnswerByteForByte) {
    const auto journal = Open();
    std::ostringstream out;
    ASSERT_TRUE(WriteAnswersCsv(*journal, {}, out));
    EXPECT_EQ(out.str(), SmallJournalCsv);
}

TEST_F(JournalExportTest, WritesOnePlayersAnswers) {
    const auto journal = Open();
    AnswerFilter filter;
    filter.Player = std::string(Boris);
    std::ostringstream out;
    ASSERT_TRUE(WriteAnswersCsv(*journal, filter, out));
    EXPECT_EQ(out.str(), SmallJournalBorisCsv);

    filter.Player = std::string(Anya);
    std::ostringstream anya;
    ASSERT_TRUE(WriteAnswersCsv(*journal, filter, anya));
    EXPECT_EQ(anya.str().find("Boris"), std::string::npos);
    EXPECT_NE(anya.str().find("Русский;19 - 19"), std::string::npos);
}

TEST_F(JournalExportTest, UnknownPlayerGivesTheHeaderAlone) {
    const auto journal = Open();
    AnswerFilter filter;
    filter.Player = "Никто";
    std::ostringstream out;
    ASSERT_TRUE(WriteAnswersCsv(*journal, filter, out));
    // The first CRLF ends the header, and the 2 keeps it in the expected text.
    EXPECT_EQ(out.str(), SmallJournalCsv.substr(0, SmallJournalCsv.find("\r\n") + 2));
}

// A journal is a file anyone can edit: what a spreadsheet would run or a terminal act on comes
// out of it inert.
TEST(JournalExportCellsTest, NoNameOrTypedTextCanActInTheFile) {
    const JournalFixture files;
    const Moment at = At(LocalDay{2026, 12, 24}, 18, 3, 11);
    AnswerRecord answer = Answer(at, JournalOutcome::NotUnderstood, 0, 3400);
    // The length is given because the zero byte would otherwise end the text after "+1".
    answer.Typed = std::string("+1\0\xFF", 4);
    files.Record("=HYPERLINK(\"http://x\")\x1b[2J", at, at, {answer});
    const auto journal = Journal::Open(files.PathUtf8(), JournalAccess::Read);
    ASSERT_EQ(journal->State(), JournalState::Ready) << journal->Message();
    std::ostringstream out;
    ASSERT_TRUE(WriteAnswersCsv(*journal, {}, out));
    // A leading = or + gets an apostrophe in front; the escape, the zero byte and the lone 0xFF
    // each become U+FFFD.
    EXPECT_EQ(out.str(), std::string(AnswersCsvStart) +
                             "2026-12-24T18:03:11+03:00;\"'=HYPERLINK(\"\"http://x\"\")"
                             "\xEF\xBF\xBD[2J\";Немецкий;7 - 3;'+1\xEF\xBF\xBD\xEF\xBF\xBD;"
                             "Не понял;3,4\r\n");
}

TEST_F(JournalExportTest, ReadsTheDaysAndMissedExercisesOfAPlayer) {
    const auto journal = Open();
    const std::optional<DiarySummary> summary =
        ReadDiary(*journal, std::string(Anya), LocalDay{2026, 12, 23}, LocalDay{2026, 12, 25});
    ASSERT_TRUE(summary);
    ASSERT_EQ(summary->Days.size(), 3U);
    const DayRow& empty = summary->Days[0];
    EXPECT_EQ(empty.Answers, 0);
    EXPECT_EQ(empty.PlayedMs, 0);
    const DayRow& eve = summary->Days[1];
    EXPECT_EQ(eve.Day, (LocalDay{2026, 12, 24}));
    // Three CSV rows but two exercises: 13 - 9 has a "try again" and a revealed answer, and counts
    // once.
    EXPECT_EQ(eve.Answers, 2);
    EXPECT_EQ(eve.RightFirstTry, 1);
    // Midway between the first answers, about 3.4 and 4.0 seconds; the second try's 3.0 would pull
    // it down to about 3.4.
    EXPECT_EQ(eve.MedianFirstEnterMs, 3699);
    EXPECT_EQ(eve.PlayedMs, 10 * 60 * 1000);
    // Answered at 00:00:05+03:00, still the 24th in UTC: the recorded offset decides the day.
    const DayRow& christmas = summary->Days[2];
    EXPECT_EQ(christmas.Answers, 1);
    EXPECT_EQ(christmas.RightFirstTry, 1);
    EXPECT_EQ(christmas.MedianFirstEnterMs, 12345);
    EXPECT_EQ(christmas.PlayedMs, 5 * 60 * 1000);

    ASSERT_EQ(summary->Missed.size(), 1U);
    const MissedExercise& missed = summary->Missed[0];
    EXPECT_EQ(missed.Language, 1);
    EXPECT_EQ(missed.Asked.FirstOperand, 13);
    EXPECT_FALSE(missed.Asked.Addition);
    EXPECT_EQ(missed.Asked.SecondMagnitude, 9);
    EXPECT_EQ(missed.TimesAsked, 1);
    EXPECT_EQ(missed.Wrong, 1);
    EXPECT_FALSE(missed.LastRightAtOnce);
}

TEST_F(JournalExportTest, ReadsEveryPlayerFromTheFirstDay) {
    const auto journal = Open();
    const std::optional<DiarySummary> summary =
        ReadDiary(*journal, std::nullopt, std::nullopt, LocalDay{2026, 12, 26});
    ASSERT_TRUE(summary);
    // With no first day given, the rows start at the first day played and run to the 26th, which
    // is listed though empty.
    ASSERT_EQ(summary->Days.size(), 3U);
    EXPECT_EQ(summary->Days[0].Day, (LocalDay{2026, 12, 24}));
    EXPECT_EQ(summary->Days[0].Answers, 3);
    // Both players' time added up: 10 minutes of Anya's and 2 of Boris's.
    EXPECT_EQ(summary->Days[0].PlayedMs, 12 * 60 * 1000);
    EXPECT_EQ(summary->Days[1].Answers, 1);
    EXPECT_EQ(summary->Days[2].Answers, 0);
}

} // namespace
