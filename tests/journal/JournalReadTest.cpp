// SPDX-License-Identifier: GPL-3.0-or-later
// The diary's reads: by player and time range, in order of time; runs and their ends.
#include "journal/Journal.h"
#include "tests/journal/JournalFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Writes small journals in a temporary folder through Record access, then checks what the queries
// give back: answers by player and time, runs with their ends, players and the last answer's id.
// Each test starts a run first, because the answers carry its id, and then reads through the same
// journal or through a second one opened on the same file or on a copy. Times keeps only the UTC
// times, so one comparison of vectors checks both which answers came back and in which order.
std::vector<std::int64_t> Times(const std::vector<AnswerRecord>& answers) {
    std::vector<std::int64_t> times;
    times.reserve(answers.size());
    for (const AnswerRecord& answer : answers) {
        times.push_back(answer.Time.UtcMs);
    }
    return times;
}

} // namespace

TEST(JournalRead, AnswersByPlayerAndHalfOpenRangeInOrderOfTime) {
    const TempFolder folder;
    const auto journal = Journal::Open(folder.File("journal.sqlite3"), JournalAccess::Record);
    const auto run = journal->StartRun({{0, 0}, "Аня", 3});
    ASSERT_TRUE(run);
    // Written out of order, as a clock set back would.
    for (const std::int64_t t : {300, 100, 200, 400}) {
        ASSERT_TRUE(journal->RecordAnswer(SampleAnswer(*run, "Аня", t)));
        ASSERT_TRUE(journal->RecordAnswer(SampleAnswer(*run, "Боря", t + 50)));
    }
    struct Case {
        std::optional<std::string> Player;
        std::int64_t From;
        std::int64_t To;
        std::vector<std::int64_t> Expected;
    };
    // Аня has answers at 100, 200, 300 and 400, Боря at the same times plus 50. From is included
    // and To is not: the first case ends at 400 and loses the answer at 400, the third ends at 301
    // to keep the one at 300. Without a player both are mixed by time, and equal ends give an
    // empty range even with an answer at that very time.
    const Case cases[] = {
        {"Аня", 100, 400, {100, 200, 300}},
        {"Боря", 0, 1000, {150, 250, 350, 450}},
        {std::nullopt, 200, 301, {200, 250, 300}},
        {"Ваня", 0, 1000, {}},
        {"Аня", 400, 400, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Player.value_or("everyone") + " " + std::to_string(c.From));
        AnswerFilter filter;
        filter.Player = c.Player;
        filter.FromUtcMs = c.From;
        filter.ToUtcMs = c.To;
        EXPECT_EQ(Times(journal->Answers(filter)), c.Expected);
    }
    // A default filter limits neither player nor time: four times for each of two players make
    // eight.
    EXPECT_EQ(Times(journal->Answers({})).size(), 8U);
    // The only run is Аня's, so Боря is in this list through his answers alone.
    EXPECT_EQ(journal->Players(), (std::vector<std::string>{"Аня", "Боря"}));
}

TEST(JournalRead, EveryAnswerInTheOrderWritten) {
    const TempFolder folder;
    const auto journal = Journal::Open(folder.File("journal.sqlite3"), JournalAccess::Record);
    const auto run = journal->StartRun({{0, 0}, "Аня", 3});
    ASSERT_TRUE(run);
    for (const std::int64_t t : {300, 100, 200}) {
        // One answer in Аня's run belongs to another player, so the check of Player below shows
        // that it is taken from the answer and not from the run.
        ASSERT_TRUE(journal->RecordAnswer(SampleAnswer(*run, t == 100 ? "Боря" : "Аня", t)));
    }
    const auto reader = Journal::Open(folder.File("journal.sqlite3"), JournalAccess::Read);
    std::vector<AnswerRecord> stored;
    // Unlike Answers, this goes by the order of recording: 300, 100, 200 stays as it is, where a
    // sort by time would give 100, 200, 300.
    ASSERT_TRUE(reader->ForEachStoredAnswer(
        [&stored](const AnswerRecord& answer) { stored.push_back(answer); }));
    EXPECT_EQ(Times(stored), (std::vector<std::int64_t>{300, 100, 200}));
    // Stops the test here if answers are missing, before the indexes below reach past the end.
    ASSERT_EQ(stored.size(), 3U);
    EXPECT_EQ(stored[1].Player, "Боря");
    EXPECT_EQ(stored[2].Run, *run);
}

TEST(JournalRead, ARunEndsAtItsRecordedEndElseAtItsLastAnswer) {
    const TempFolder folder;
    const auto journal = Journal::Open(folder.File("journal.sqlite3"), JournalAccess::Record);
    const auto ended = journal->StartRun({{1000, 3600}, "A", 1});
    // Never ended. Its later answer is written first, so its end has to be the greatest time,
    // 2600, and not that of the last row written, 2400.
    const auto killed = journal->StartRun({{2000, 3600}, "A", 1});
    // With neither a recorded end nor an answer, a run ends where it started: at 3000, with the
    // start's own offset.
    const auto empty = journal->StartRun({{3000, 7200}, "B", 2});
    ASSERT_TRUE(ended && killed && empty);
    journal->RecordAnswer(SampleAnswer(*ended, "A", 1500));
    journal->RecordAnswer(SampleAnswer(*killed, "A", 2600));
    journal->RecordAnswer(SampleAnswer(*killed, "A", 2400));
    ASSERT_TRUE(journal->EndRun(*ended, {1900, 3600}));
    EXPECT_FALSE(journal->EndRun(999, {1, 0})) << "no such run";

    const std::vector<RunRecord> runs = journal->Runs({});
    ASSERT_EQ(runs.size(), 3U);
    EXPECT_EQ(runs[0].Id, *ended);
    EXPECT_EQ(runs[0].End.UtcMs, 1900);
    EXPECT_EQ(runs[1].End.UtcMs, 2600);
    // The run started at offset 3600, so this one cannot be the start's: the end takes its offset,
    // like its time, from the last answer.
    EXPECT_EQ(runs[1].End.OffsetSeconds, 10800);
    EXPECT_EQ(runs[2].End.UtcMs, 3000);
    EXPECT_EQ(runs[2].End.OffsetSeconds, 7200);
    EXPECT_EQ(runs[2].Player, "B");

    AnswerFilter onlyA;
    onlyA.Player = "A";
    // For runs the range is held against the start. The first run of A began at 1000 and is left
    // out, although it has an answer at 1500 and ended at 1900; the one begun at 2000 stays.
    onlyA.FromUtcMs = 1500;
    const std::vector<RunRecord> later = journal->Runs(onlyA);
    ASSERT_EQ(later.size(), 1U);
    EXPECT_EQ(later[0].Id, *killed);
}

TEST(JournalRead, AReaderSeesWhatTheTrainerAddsWhileBothAreOpen) {
    const TempFolder folder;
    const std::string path = folder.File("journal.sqlite3");
    const auto trainer = Journal::Open(path, JournalAccess::Record);
    const auto run = trainer->StartRun({{1, 0}, "A", 1});
    ASSERT_TRUE(run);
    const auto diary = Journal::Open(path, JournalAccess::Read);
    ASSERT_EQ(diary->State(), JournalState::Ready) << diary->Message();
    // Zero stands for a journal without answers.
    EXPECT_EQ(diary->LastAnswerId(), 0);
    ASSERT_TRUE(trainer->RecordAnswer(SampleAnswer(*run, "A", 5)));
    // The diary was opened before this answer was written, and must find it without being opened
    // again.
    EXPECT_EQ(diary->LastAnswerId(), trainer->LastAnswerId());
    EXPECT_EQ(diary->Answers({}).size(), 1U);
}

// A copy from another computer, in a folder whose name a URI would misread.
TEST(JournalRead, AnImmutableCopyIsReadWithNothingMadeBesideIt) {
    const TempFolder folder;
    const std::string path = folder.File("journal.sqlite3");
    {
        // The inner scope closes the trainer before the copy is taken: copy_file takes the main
        // file alone, without what SQLite may keep beside it while a connection is open.
        const auto trainer = Journal::Open(path, JournalAccess::Record);
        const auto run = trainer->StartRun({{1, 0}, "A", 1});
        ASSERT_TRUE(run);
        ASSERT_TRUE(trainer->RecordAnswer(SampleAnswer(*run, "A", 5)));
    }
    // Windows allows no "?" in a name.
    const std::string name = "50% #копия";
    // The name goes through u8string so that its bytes are taken as UTF-8; a plain string would be
    // read in the platform's narrow encoding, which on Windows need not be UTF-8.
    const std::filesystem::path copyFolder =
        folder.Path() / std::u8string(name.begin(), name.end());
    std::filesystem::create_directory(copyFolder);
    const std::string copy = folder.File(name + "/journal.sqlite3");
    std::filesystem::copy_file(folder.Path() / "journal.sqlite3", copyFolder / "journal.sqlite3");
    const auto journal = Journal::Open(copy, JournalAccess::Immutable);
    ASSERT_EQ(journal->State(), JournalState::Ready) << journal->Message();
    EXPECT_EQ(journal->Answers({}).size(), 1U);
    EXPECT_EQ(journal->Players(), std::vector<std::string>{"A"});
    // Counted while the journal is still open, when a -wal or -shm file beside the copy would
    // raise the count above 1.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(copyFolder),
                            std::filesystem::directory_iterator()),
              1);
}

// A journal edited by hand whose runs lost a column of its version: its answers are read, and
// nothing reads past a statement that could not be prepared.
TEST(JournalRead, RunsWithoutTheirComputerColumn) {
    const TempFolder folder;
    const std::string path = folder.File("journal.sqlite3");
    {
        const auto journal = Journal::Open(path, JournalAccess::Record);
        const auto run = journal->StartRun({{1'766'570'400'000, 10800}, "Аня", 3});
        ASSERT_TRUE(run);
        ASSERT_TRUE(journal->RecordAnswer(SampleAnswer(*run, "Аня", 1'766'570'401'000)));
    }
    // Rebuilds runs with its other columns and rows but without the computer. The version number
    // in the file is not touched, so the reader still takes it for a journal of its version.
    RawDatabase(path).Execute(
        "ALTER TABLE runs RENAME TO old; CREATE TABLE runs (id INTEGER PRIMARY KEY, player, "
        "language, start_utc_ms, start_offset_s, end_utc_ms, end_offset_s); INSERT INTO runs "
        "SELECT id, player, language, start_utc_ms, start_offset_s, end_utc_ms, end_offset_s "
        "FROM old; DROP TABLE old;");
    const auto journal = Journal::Open(path, JournalAccess::Read);
    ASSERT_EQ(journal->State(), JournalState::Ready) << journal->Message();
    const std::vector<AnswerRecord> answers = journal->Answers({});
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_EQ(answers[0].Computer, "");
}
