// SPDX-License-Identifier: GPL-3.0-or-later
// Recording: every field comes back as written; a lock held too long drops one answer only.
#include "journal/Journal.h"
#include "tests/journal/JournalFiles.h"
#include "tests/journal/SameExercise.h"

#include <gtest/gtest.h>

namespace {

// Checks the writing side: what is stored, what a failed write returns, and which state and
// message the journal shows afterwards. ExpectSame compares what belongs to the recording and
// leaves the question and its judgement to ExpectSameExercise; the id is given on writing, so the
// test only asks that it be positive. The lock tests set a raw second connection against a journal
// with a short timeout and release the lock with ROLLBACK.
void ExpectSame(const AnswerRecord& read, const AnswerRecord& written) {
    ExpectSameExercise(read, written);
    EXPECT_EQ(read.Run, written.Run);
    EXPECT_EQ(read.Time.UtcMs, written.Time.UtcMs);
    EXPECT_EQ(read.Time.OffsetSeconds, written.Time.OffsetSeconds);
    EXPECT_EQ(read.Player, written.Player);
    EXPECT_EQ(read.ThinkMs, written.ThinkMs);
}

} // namespace

TEST(JournalRecord, EveryFieldOfEveryOutcomeComesBack) {
    const TempFolder folder;
    const auto journal = Journal::Open(folder.File("journal.sqlite3"), JournalAccess::Record);
    const auto run = journal->StartRun({{1'766'620'800'000, -18000}, "Петя Иванов", 1});
    ASSERT_TRUE(run);

    std::vector<AnswerRecord> written;
    const JournalOutcome outcomes[] = {JournalOutcome::Correct, JournalOutcome::TryAgain,
                                       JournalOutcome::Reveal, JournalOutcome::NotUnderstood};
    for (int i = 0; i < 4; ++i) {
        // Times rise with i, so Answers, which sorts by time, returns the records in the order
        // written and the same index pairs them. The other fields vary too, to show swapped rows
        // or columns: the offsets are -18000, -16200, -14400 and -12600, the languages 1, 2, 3 and
        // 1.
        AnswerRecord answer = SampleAnswer(*run, "Петя Иванов", 1'766'620'801'000 + i);
        answer.Time.OffsetSeconds = -18000 + i * 1800;
        answer.Language = static_cast<LanguageId>(1 + i % 3);
        answer.Asked.FirstOperand = 19 - i;
        answer.Asked.SecondMagnitude = i;
        answer.Asked.Addition = i % 2 == 0;
        answer.Typed = i == 3 ? "" : "SIEBZEHN" + std::to_string(i);
        answer.ThinkMs = 86'400'000 - i; // up to a day, the longest the reader takes
        answer.Outcome = outcomes[i];
        answer.WrongBefore = i % 2;
        ASSERT_TRUE(journal->RecordAnswer(answer)) << journal->Message();
        written.push_back(answer);
    }
    const std::vector<AnswerRecord> read = journal->Answers({});
    ASSERT_EQ(read.size(), written.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectSame(read[i], written[i]);
        EXPECT_GT(read[i].Id, 0);
    }
    EXPECT_EQ(journal->LastAnswerId(), read.back().Id);
    EXPECT_EQ(journal->State(), JournalState::Ready);
}

TEST(JournalRecord, ManyAnswersAtOnceAreAllOrNone) {
    const TempFolder folder;
    const auto journal = Journal::Open(folder.File("journal.sqlite3"), JournalAccess::Record);
    const auto run = journal->StartRun({{1, 0}, "A", 2});
    ASSERT_TRUE(run);
    std::vector<AnswerRecord> answers;
    answers.reserve(1000);
    for (int i = 0; i < 1000; ++i) {
        answers.push_back(SampleAnswer(*run, i % 2 == 0 ? "A" : "B", 10 + i));
    }
    ASSERT_TRUE(journal->RecordAnswers(answers));
    EXPECT_EQ(journal->Answers({}).size(), 1000U);
    EXPECT_EQ(journal->Players(), (std::vector<std::string>{"A", "B"}));

    answers.back().Outcome = static_cast<JournalOutcome>(9); // refused by the table's check
    // Only the last of the thousand is bad, so the 999 before it are good. Were they kept, the
    // count below would be 1999 and not 1000.
    EXPECT_FALSE(journal->RecordAnswers(answers));
    EXPECT_EQ(journal->Answers({}).size(), 1000U);
    // The refused batch must not leave its transaction open, or this next answer could not be
    // recorded normally.
    EXPECT_TRUE(journal->RecordAnswer(SampleAnswer(*run, "C", 5000)));
    EXPECT_EQ(journal->Players(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST(JournalRecord, ALockHeldLongerThanTheTimeoutDropsThatAnswerOnly) {
    const TempFolder folder;
    const std::string path = folder.File("journal.sqlite3");
    // The last argument is how long to wait for a lock; a small one lets the refused write give up
    // quickly.
    const auto journal = Journal::Open(path, JournalAccess::Record, 20);
    const auto run = journal->StartRun({{1, 0}, "A", 2});
    ASSERT_TRUE(run);
    ASSERT_TRUE(journal->RecordAnswer(SampleAnswer(*run, "A", 10)));
    {
        RawDatabase other(path);
        // Takes the write lock at once, without writing anything, so the journal's own write has
        // to wait for it and then fail.
        other.Execute("BEGIN IMMEDIATE");
        EXPECT_FALSE(journal->RecordAnswer(SampleAnswer(*run, "A", 20)));
        EXPECT_EQ(journal->State(), JournalState::Busy);
        EXPECT_FALSE(journal->Message().empty());
        // Reading goes on while another program writes.
        EXPECT_EQ(journal->Answers({}).size(), 1U);
        other.Execute("ROLLBACK");
    }
    EXPECT_TRUE(journal->RecordAnswer(SampleAnswer(*run, "A", 30)));
    // Busy does not last: the next write that succeeds restores the state and clears the message.
    // The answer at 20 is not tried again, so two are left, those at 10 and 30.
    EXPECT_EQ(journal->State(), JournalState::Ready);
    EXPECT_TRUE(journal->Message().empty());
    EXPECT_EQ(journal->Answers({}).size(), 2U);
}

TEST(JournalRecord, ABusyFileAtOpeningIsToldAsBusy) {
    const TempFolder folder;
    const std::string path = folder.File("journal.sqlite3");
    RawDatabase other(path);
    // Together these keep other connections from reading as well as writing, so the opening below
    // cannot even look into the file.
    other.Execute("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE");
    const auto journal = Journal::Open(path, JournalAccess::Record, 20);
    EXPECT_EQ(journal->State(), JournalState::Busy) << journal->Message();
    // A lock says nothing about damage, so a busy file must stay where it is.
    EXPECT_TRUE(journal->SetAsideFile().empty());
    other.Execute("ROLLBACK");
}
