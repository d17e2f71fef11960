// SPDX-License-Identifier: GPL-3.0-or-later
// Journals that open as journals and are damaged inside: the trainer sets them aside and goes
// on in a new one; readers give what the file still holds.
#include "journal/Journal.h"
#include "journal/JournalCheck.h"
#include "tests/journal/DamagedJournals.h"
#include "tests/journal/JournalFiles.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

// Builds journal files in temporary folders, spoils them through OverwritePage or BreakIndex, and
// checks what a later Journal::Open and its calls make of them. With JournalAccess::Record, the
// answer that meets the damage moves the file aside and a new journal starts at the same path;
// damage that no statement meets is looked for by FindJournalDamage and handed to
// SetAsideAsDamaged. Readers leave the file in place, and ReadsAroundDamage tells that they met
// damage. The last two tests copy the database file without its log.
constexpr int Answers = 44;

// The live "journal.sqlite3" does not match the prefix, so a count over the folder's names gives
// the set-aside files alone.
bool IsSetAside(const std::string& name) {
    return name.starts_with("journal.set-aside-") && name.ends_with(".sqlite3");
}

} // namespace

// On Windows a file that a statement still holds cannot be renamed.
TEST(JournalInsideDamage, DamageMetByAnAnswerSetsTheFileAsideAndANewJournalGoesOn) {
    for (const char* object : {"answers", "answers_by_player_time"}) {
        SCOPED_TRACE(object);
        const TempFolder folder;
        const std::string path = folder.File("journal.sqlite3");
        WriteJournal(path, Answers);
        OverwritePage(path, object);
        // Taken before the journal is opened: the run started below succeeds, and still the file
        // set aside must equal these bytes.
        const std::string damaged = ReadBytes(path);

        const auto journal = Journal::Open(path, JournalAccess::Record);
        // Opening and starting a run do not meet the spoiled page, so the state is Ready until an
        // answer has to be written.
        ASSERT_EQ(journal->State(), JournalState::Ready) << journal->Message();
        const auto run = journal->StartRun({{1000, 0}, "Маша", 3});
        ASSERT_TRUE(run) << journal->Message();
        // The answer that meets the damage is lost, not carried over: the new journal holds one
        // answer at the end, the one recorded after this.
        EXPECT_FALSE(journal->RecordAnswer(SampleAnswer(*run, "Маша", 90000)));
        EXPECT_EQ(journal->State(), JournalState::Damaged);
        EXPECT_NE(journal->Message().find("a new journal is started"), std::string::npos)
            << journal->Message();
        // Damaged and open go together here: the state tells what happened to the old file, while
        // the new journal is ready to take runs.
        ASSERT_TRUE(journal->IsOpen()) << journal->Message();
        ASSERT_FALSE(journal->SetAsideFile().empty());
        EXPECT_TRUE(ReadBytes(journal->SetAsideFile()) == damaged);

        // The earlier run id belongs to the file set aside, so the new journal needs a run of its
        // own before it can take an answer.
        const auto again = journal->StartRun({{1000, 0}, "Маша", 3});
        ASSERT_TRUE(again) << journal->Message();
        EXPECT_TRUE(journal->RecordAnswer(SampleAnswer(*again, "Маша", 90000)));
        EXPECT_EQ(journal->State(), JournalState::Ready);
        EXPECT_EQ(journal->Answers({}).size(), 1U);
        const auto names = folder.Names();
        EXPECT_EQ(std::count_if(names.begin(), names.end(), IsSetAside), 1);
    }
}

// Windows refuses to rename a file another program has open; elsewhere nothing refuses it.
// The next start tries again, and so does the look for damage once the other program let go.
TEST(JournalInsideDamage, ARefusedRenameKeepsTheFileUntilTheNextTry) {
#ifndef _WIN32
    GTEST_SKIP() << "only Windows refuses to rename a file that another program holds open";
#else
    for (const bool nextStart : {true, false}) {
        SCOPED_TRACE(nextStart ? "the next start" : "the look for damage");
        const TempFolder folder;
        const std::string path = folder.File("journal.sqlite3");
        WriteJournal(path, Answers);
        OverwritePage(path, "answers");
        auto journal = Journal::Open(path, JournalAccess::Record);
        const auto run = journal->StartRun({{1000, 0}, "Маша", 3});
        ASSERT_TRUE(run) << journal->Message();
        {
            // This second connection is what makes Windows refuse the rename. The block ends
            // before the retry, because the file must be let go first.
            const auto diary = Journal::Open(path, JournalAccess::Read);
            ASSERT_EQ(diary->State(), JournalState::Ready) << diary->Message();
            diary->Players();
            EXPECT_FALSE(journal->RecordAnswer(SampleAnswer(*run, "Маша", 90000)));
            EXPECT_EQ(journal->State(), JournalState::Damaged);
            // Without the rename there is no free path for a new journal, so the object stays
            // closed and a second answer is refused as well.
            EXPECT_FALSE(journal->IsOpen());
            EXPECT_TRUE(journal->SetAsideFile().empty());
            EXPECT_FALSE(journal->RecordAnswer(SampleAnswer(*run, "Маша", 91000)));
            EXPECT_EQ(folder.Names().front(), "journal.sqlite3");
        }
        if (nextStart) {
            // A new start meets the same damage in the same way: it opens as Ready, starts a run,
            // and the failing answer triggers the rename that now succeeds.
            journal = Journal::Open(path, JournalAccess::Record);
            const auto again = journal->StartRun({{1000, 0}, "Маша", 3});
            ASSERT_TRUE(again) << journal->Message();
            EXPECT_FALSE(journal->RecordAnswer(SampleAnswer(*again, "Маша", 90000)));
        } else {
            // The same object is told of the damage again, without being reopened, and has to
            // repeat the rename although it is closed at this moment.
            journal->SetAsideAsDamaged(path + " is damaged");
        }
        EXPECT_TRUE(journal->IsOpen()) << journal->Message();
        EXPECT_FALSE(journal->SetAsideFile().empty());
        const auto again = journal->StartRun({{1000, 0}, "Маша", 3});
        ASSERT_TRUE(again) << journal->Message();
        EXPECT_TRUE(journal->RecordAnswer(SampleAnswer(*again, "Маша", 92000)));
    }
#endif
}

// What the sqlite3 command still reads, the diary shows too.
TEST(JournalInsideDamage, ReadersGoAroundADamagedIndex) {
    const TempFolder folder;
    const std::string path = folder.File("journal.sqlite3");
    WriteJournal(path, Answers);
    OverwritePage(path, "answers_by_player_time");
    for (const JournalAccess access : {JournalAccess::Read, JournalAccess::Immutable}) {
        const auto journal = Journal::Open(path, access);
        ASSERT_EQ(journal->State(), JournalState::Ready) << journal->Message();
        std::vector<std::int64_t> lean;
        // This read comes first, so the flag checked after it can come from no other query. Of 44
        // answers it passes on 42, beginning with answers[2].
        EXPECT_TRUE(journal->ForEachAnswerFigures(
            "Маша", 2, AnswerOrder::Time,
            [&lean](const AnswerRecord& answer) { lean.push_back(answer.Id); }));
        EXPECT_TRUE(journal->ReadsAroundDamage());
        AnswerFilter filter;
        filter.Player = "Маша";
        const std::vector<AnswerRecord> answers = journal->Answers(filter);
        ASSERT_EQ(lean.size(), answers.size() - 2) << "the rows after the second";
        EXPECT_EQ(lean.front(), answers[2].Id);
        ASSERT_EQ(answers.size(), std::size_t{Answers});
        // The order of time must hold although the index that would supply it is unreadable.
        for (std::size_t i = 1; i < answers.size(); ++i) {
            EXPECT_LT(answers[i - 1].Time.UtcMs, answers[i].Time.UtcMs);
        }
        // A read bounded by time goes around the index too, and must give exactly the three
        // answers of this window.
        filter.FromUtcMs = 5000;
        filter.ToUtcMs = 8000;
        EXPECT_EQ(journal->Answers(filter).size(), 3U);
        EXPECT_EQ(journal->Players(), std::vector<std::string>{"Маша"});
        const std::vector<RunRecord> runs = journal->Runs({});
        ASSERT_EQ(runs.size(), 1U);
        // The run was never ended, so its end is worked out from its answers; this too has to
        // succeed without the index.
        EXPECT_EQ(runs[0].End.UtcMs, answers.back().Time.UtcMs) << "killed: its last answer";
        EXPECT_EQ(journal->LastAnswerId(), answers.back().Id);
        // A reader that found its way around the damage stays Ready; ReadsAroundDamage is the sign
        // of it, not the state.
        EXPECT_EQ(journal->State(), JournalState::Ready) << journal->Message();
    }
}

// The index can be done without, but the table's rows have no second home. An empty result alone
// would look like a journal without answers, so the flag has to tell the two apart.
TEST(JournalInsideDamage, ATableWhosePageIsLostGivesNothingAndTellsIt) {
    const TempFolder folder;
    const std::string path = folder.File("journal.sqlite3");
    WriteJournal(path, Answers);
    OverwritePage(path, "answers");
    const auto journal = Journal::Open(path, JournalAccess::Immutable);
    EXPECT_TRUE(journal->Answers({}).empty());
    EXPECT_TRUE(journal->ReadsAroundDamage());
}

// Every statement works on such a file, and reads through the index miss the answer.
TEST(JournalInsideDamage, AnIndexThatMissesAnAnswerIsFoundAndSetAside) {
    const TempFolder folder;
    const std::string path = folder.File("journal.sqlite3");
    WriteJournal(path, Answers);
    const std::atomic<bool> goOn{false};
    // The sound file is checked first, so the damage found afterwards is the work of BreakIndex.
    EXPECT_EQ(FindJournalDamage(path, goOn), std::nullopt);
    BreakIndex(path);
    const std::optional<std::string> damage = FindJournalDamage(path, goOn);
    ASSERT_TRUE(damage);
    EXPECT_NE(damage->find("missing from index answers_by_player_time"), std::string::npos)
        << *damage;
    const std::atomic<bool> stop{true};
    // An empty result means that nothing was found, not that the file is sound: a look that is
    // stopped gives the same on a damaged file.
    EXPECT_EQ(FindJournalDamage(path, stop), std::nullopt) << "stopped before it found it";

    const auto journal = Journal::Open(path, JournalAccess::Record);
    ASSERT_EQ(journal->State(), JournalState::Ready) << journal->Message();
    // The journal opened as Ready and would go on so, since no statement fails on this file; the
    // finding has to be handed to it from outside.
    journal->SetAsideAsDamaged(*damage);
    EXPECT_EQ(journal->State(), JournalState::Damaged);
    ASSERT_TRUE(journal->IsOpen()) << journal->Message();
    // The same finding in the renamed file shows that the damaged journal itself was moved, while
    // the check of the path at the end sees the new one.
    EXPECT_EQ(FindJournalDamage(journal->SetAsideFile(), goOn), damage);
    const auto run = journal->StartRun({{1000, 0}, "Маша", 3});
    ASSERT_TRUE(run) << journal->Message();
    EXPECT_TRUE(journal->RecordAnswer(SampleAnswer(*run, "Маша", 90000)));
    EXPECT_EQ(journal->Answers({}).size(), 1U);
    EXPECT_EQ(FindJournalDamage(path, goOn), std::nullopt);
}

// The diary open while the child plays keeps the log from being removed at the trainer's end:
// the file itself holds every answer all the same, as a copy of it alone shows.
TEST(JournalInsideDamage, TheFileAloneHoldsEveryAnswerWhenTheTrainerClosesFirst) {
    const TempFolder folder;
    const std::string path = folder.File("journal.sqlite3");
    // A folder apart from the journal's, so that no log can lie beside the copy.
    const TempFolder stick;
    const std::string copy = stick.File("journal.sqlite3");
    {
        WriteJournal(path, 1);
        // Opened before the trainer and closed after it: SQLite removes the log when the last
        // connection closes, and here the trainer's is not the last.
        const auto diary = Journal::Open(path, JournalAccess::Read);
        ASSERT_EQ(diary->Answers({}).size(), 1U);
        {
            const auto trainer = Journal::Open(path, JournalAccess::Record);
            const auto run = trainer->StartRun({{1000, 0}, "Маша", 3});
            ASSERT_TRUE(run);
            for (int i = 0; i < 24; ++i) {
                ASSERT_TRUE(trainer->RecordAnswer(SampleAnswer(*run, "Маша", 90000 + i)));
            }
            EXPECT_EQ(diary->Answers({}).size(), 25U);
        }
        // Copied after the trainer closed but with the diary still open; the answers must have
        // left the log by now, 1 from the start and 24 from the trainer.
        WriteBytes(copy, ReadBytes(path));
        EXPECT_EQ(diary->Answers({}).size(), 25U);
    }
    const auto journal = Journal::Open(copy, JournalAccess::Immutable);
    ASSERT_EQ(journal->State(), JournalState::Ready) << journal->Message();
    EXPECT_EQ(journal->Answers({}).size(), 25U);
    EXPECT_EQ(stick.Names(), std::vector<std::string>{"journal.sqlite3"});
}

// A file in log mode copied without its log, before its tables left the log.
TEST(JournalInsideDamage, ACopyWithoutItsLogSaysSo) {
    const TempFolder folder;
    const std::string path = folder.File("journal.sqlite3");
    const std::string copy = folder.File("copy.sqlite3");
    // The writer stays open through the test, since closing the last connection would move the
    // log's content into the file.
    RawDatabase writer(path);
    // With automatic checkpoints off the new table stays in the log, so the copied file is marked
    // as using a log but holds no table.
    writer.Execute("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; "
                   "CREATE TABLE answers(id INTEGER PRIMARY KEY)");
    WriteBytes(copy, ReadBytes(path));
    for (const JournalAccess access : {JournalAccess::Read, JournalAccess::Immutable}) {
        const auto journal = Journal::Open(copy, access);
        EXPECT_EQ(journal->State(), JournalState::Missing);
        EXPECT_TRUE(journal->LacksLog()) << journal->Message();
    }
    WriteBytes(path + "-wal", ReadBytes(path + "-wal"));
    // No file was made under this name: it is simply absent, which must not be told as a lost log.
    const auto empty = Journal::Open(folder.File("empty.sqlite3"), JournalAccess::Read);
    EXPECT_FALSE(empty->LacksLog());
}
