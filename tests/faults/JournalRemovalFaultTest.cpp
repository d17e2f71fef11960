// SPDX-License-Identifier: GPL-3.0-or-later
// A removal killed at any moment leaves the journal whole: as it was, or with the player gone.
#include "journal/Journal.h"
#include "journal/Removal.h"
#include "tests/journal/JournalFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Large enough that the removal writes a long log, which leaves time to kill it partway.
constexpr int AnswersEach = 60'000;

void WriteTwoPlayers(const std::string& path) {
    const auto journal = Journal::Open(path, JournalAccess::Record);
    for (const char* player : {"Уходит", "Остаётся"}) {
        const auto run = journal->StartRun({{1'766'620'800'000, 0}, player, 1});
        std::vector<AnswerRecord> answers;
        for (int i = 0; i < AnswersEach; ++i) {
            answers.push_back(SampleAnswer(*run, player, 1'766'620'800'000 + i));
        }
        ASSERT_TRUE(journal->RecordAnswers(answers));
    }
}

std::uintmax_t SizeOf(const fs::path& path) {
    // The error code form does not throw, so a log not yet made, or already removed, counts as 0
    // bytes and the polling goes on.
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    return error ? 0 : size;
}

} // namespace

// The kill comes once the log has grown past a size: early in the deletion, in its middle, and
// after it committed (the log emptied).
TEST(KilledRemoval, LeavesTheJournalWholeBeforeOrAfter) {
    const TempFolder folder;
    const std::string original = folder.File("original.sqlite3");
    WriteTwoPlayers(original);
    int before = 0;
    int after = 0;
    // The last size is the largest the type holds, which no log reaches, so that round's child
    // runs to its own end.
    for (const std::uintmax_t logBytes : {std::uintmax_t{1}, std::uintmax_t{1} << 20U,
                                          std::uintmax_t{4} << 20U, ~std::uintmax_t{0}}) {
        SCOPED_TRACE(logBytes);
        const std::string path = folder.File("journal.sqlite3");
        fs::copy_file(original, path, fs::copy_options::overwrite_existing);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            RemoveFromJournal(path, {"Уходит", std::nullopt}, 2000);
            // Ends the child without running the exit handlers or destructors it inherited from
            // the test process.
            _exit(0);
        }
        int status = 0;
        // Zero means the child still runs. Until it is reaped its pid cannot be reused, so
        // repeating the kill is harmless.
        while (waitpid(child, &status, WNOHANG) == 0) {
            if (SizeOf(path + "-wal") >= logBytes) {
                kill(child, SIGKILL);
            }
            std::this_thread::yield();
        }
        RawDatabase journal(path);
        ASSERT_EQ(journal.Text("PRAGMA integrity_check"), "ok");
        const std::int64_t leaving =
            journal.Number("SELECT count(*) FROM answers a JOIN players p ON p.id = a.player "
                           "WHERE p.name = 'Уходит'");
        // Leaving is 60,000 or 0, so the total must be 120,000 or 60,000. Answers left behind
        // without their player's row would miss the join and break this sum.
        EXPECT_EQ(journal.Number("SELECT count(*) FROM answers"), AnswersEach + leaving);
        EXPECT_TRUE(leaving == 0 || leaving == AnswersEach) << leaving;
        (leaving == 0 ? after : before) += 1;
    }
    // Without both outcomes, the kills would have tested only one side of the commit.
    EXPECT_GE(before, 1);
    EXPECT_GE(after, 1);
}
