// SPDX-License-Identifier: GPL-3.0-or-later
// The diary's --forget against real trainers answering into the same journal: the player's bytes
// leave every journal of the account and the class snapshot, the trainers go on recording.
#include "journal/Journal.h"
#include "journal/SnapshotName.h"
#include "tests/faults/TrainerProcess.h"
#include "tests/journal/JournalFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Runs the trainer and the diary's command line as separate processes in one temporary home, then
// examines the files they leave. The settings written by the fixture name the player and the class
// folder, so a trainer started without --player records under the name that Forget later removes.
// The results are checked in two ways: SQL counts show which answers remain, and a search of the
// raw bytes shows whether the name or an answer's text is still somewhere in a file. Trainers that
// must be running during the removal get a million answers to give and are killed once their count
// has gone far enough.
constexpr const char* Leaving = "Уходит";
// The name as the settings file holds it: UTF-16LE.
const std::string LeavingInUtf16("\x23\x04\x45\x04\x3e\x04\x34\x04\x38\x04\x42\x04", 12);

class ForgetTest : public testing::Test {
protected:
    ForgetTest() { WriteSettings(""); }

    // UTF-8 without a byte-order mark, which the trainer reads as well as UTF-16LE.
    void WriteSettings(const std::string& more) const {
        // The file is written anew at each call, so a test can call this again to replace what the
        // constructor wrote. The extra text lands after the last value and so belongs to the same
        // registry key.
        fs::create_directories(folder_.Path() / "config" / "Vexmoor");
        fs::create_directories(Class());
        std::ofstream(folder_.Path() / "config" / "Vexmoor" / "Trimbola.reg", std::ios::binary)
            << "Windows Registry Editor Version 5.00\r\n\r\n"
               "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\r\n"
               "\"Delay\"=dword:00000000\r\n"
               "\"Player\"=\""
            << Leaving
            << "\"\r\n"
               "\"ClassFolder\"=\""
            << Class().string() << "\"\r\n"
            << more;
    }

    fs::path Journal() const {
        return folder_.Path() / "data" / "Vexmoor" / "Trimbola" / "journal.sqlite3";
    }
    fs::path Class() const { return folder_.Path() / "класс"; }
    fs::path Settings() const { return folder_.Path() / "config" / "Vexmoor" / "Trimbola.reg"; }

    // The diary's command line in the same home; its exit code.
    int Forget(const std::vector<std::string>& arguments) const {
        std::vector<std::string> words = {TRIMBOLA_DIARY_PROGRAM, "--forget", Leaving};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        std::vector<std::string> variables = {
            "XDG_CONFIG_HOME=" + (folder_.Path() / "config").string(),
            "XDG_DATA_HOME=" + (folder_.Path() / "data").string(), "QT_QPA_PLATFORM=offscreen"};
        // The caller's XDG folders and Qt platform are left out, so that the values set above are
        // the only ones and the diary works in the temporary home instead of the real one.
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string name = *entry;
            if (!name.starts_with("XDG_") && !name.starts_with("QT_QPA_PLATFORM=")) {
                variables.push_back(name);
            }
        }
        std::vector<char*> environment;
        // The pointers are taken once variables has its final size, because a growing vector would
        // move the strings they point to.
        for (std::string& variable : variables) {
            environment.push_back(variable.data());
        }
        environment.push_back(nullptr);
        pid_t pid = -1;
        if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environment.data()) != 0) {
            return -1;
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::int64_t AnswersOf(const std::string& player) const {
        RawDatabase journal(Journal().string());
        EXPECT_EQ(journal.Text("PRAGMA integrity_check"), "ok");
        // The name is put into the SQL text as it is, so it must not contain an apostrophe.
        return journal.Number("SELECT count(*) FROM answers a JOIN players p ON p.id = a.player "
                              "WHERE p.name = '" +
                              player + "'");
    }

    TempFolder folder_;
};

// Searching the bytes finds more than a query would: text left in a database's free pages counts
// as still being there.
bool Holds(const fs::path& file, const std::string& text) {
    return ReadBytes(file.string()).find(text) != std::string::npos;
}

} // namespace

TEST_F(ForgetTest, ThePlayerLeavesEveryJournalAndTheSnapshotWhileAnotherPlays) {
    Trainer(folder_.Path(), 30, {"stop"}).Finish();
    ASSERT_EQ(AnswersOf(Leaving), 30);
    // The two copies beside the journal carry names that the removal must recognise as belonging
    // to the account. They are made after the first trainer has finished, while nothing writes to
    // the journal.
    const fs::path setAside =
        Journal().parent_path() / "journal.set-aside-20260101T000000Z.sqlite3";
    const fs::path moved = Journal().parent_path() / "journal.moved-20260102T000000Z.sqlite3";
    fs::copy_file(Journal(), setAside);
    fs::copy_file(Journal(), moved);
    const fs::path other = folder_.Path() / "copy.sqlite3"; // not this account's: left alone
    fs::copy_file(Journal(), other);

    Trainer playing(folder_.Path(), 1'000'000, {"--player", "Остаётся"});
    ASSERT_TRUE(playing.WaitForLine("20"));
    ASSERT_EQ(Forget({}), 0);
    // The write-ahead log is searched too, since with a trainer still connected it can hold older
    // copies of pages that contained the name.
    for (const fs::path& file :
         {Journal(), fs::path(Journal().string() + "-wal"), setAside, moved}) {
        EXPECT_FALSE(Holds(file, Leaving)) << file;
    }
    EXPECT_TRUE(Holds(other, Leaving));
    EXPECT_FALSE(Holds(Settings(), Leaving));
    EXPECT_FALSE(Holds(Settings(), LeavingInUtf16));
    // The flag keeps the loop from passing on an empty folder: the snapshot has to remain, without
    // the name, and not simply disappear.
    bool snapshot = false;
    for (const auto& entry : fs::directory_iterator(Class())) {
        snapshot = snapshot || entry.path().string().ends_with(SnapshotSuffix);
        EXPECT_FALSE(Holds(entry.path(), Leaving)) << entry.path();
    }
    EXPECT_TRUE(snapshot);

    ASSERT_TRUE(playing.WaitForLine("40"));
    playing.Kill();
    const Trainer::End end = playing.Finish();
    EXPECT_EQ(AnswersOf(Leaving), 0);
    // One answer may have been counted by the trainer and not yet be in the journal when the kill
    // comes, hence the allowance of one.
    EXPECT_GE(AnswersOf("Остаётся"), end.Given - 1);
}

TEST_F(ForgetTest, ThePlayerWhoIsPlayingGoesOnInANewRun) {
    Trainer playing(folder_.Path(), 1'000'000, {"--player", Leaving});
    ASSERT_TRUE(playing.WaitForLine("20"));
    ASSERT_EQ(Forget({}), 0);
    ASSERT_TRUE(playing.WaitForLine("40"));
    playing.Kill();
    const Trainer::End end = playing.Finish();
    // The twenty before the removal went, whatever came while it ran may have; those after it
    // are kept.
    const std::int64_t later = AnswersOf(Leaving);
    EXPECT_GT(later, 0);
    // If 45 answers were given, at most 45 - 20 + 1 = 26 may remain. The extra one covers an
    // answer that was recorded just before the kill but not yet counted.
    EXPECT_LE(later, end.Given - 20 + 1);
    RawDatabase journal(Journal().string());
    // A single run means that the old one went with its answers. The query after it looks for
    // answers whose run no longer exists, as would happen if the trainer had gone on writing under
    // the removed run's id.
    EXPECT_EQ(journal.Number("SELECT count(*) FROM runs"), 1);
    EXPECT_EQ(journal.Number("SELECT count(*) FROM answers a LEFT JOIN runs r ON r.id = a.run "
                             "WHERE r.id IS NULL"),
              0);
}

// With --journal the removal is confined to the named file: the account's own journal keeps its 10
// answers and the settings keep the name.
TEST_F(ForgetTest, AJournalNamedOnTheCommandLineIsTheOnlyFileChanged) {
    Trainer(folder_.Path(), 10, {"stop"}).Finish();
    const fs::path copy = folder_.Path() / "копия.sqlite3";
    fs::copy_file(Journal(), copy);
    ASSERT_EQ(Forget({"--journal", copy.string()}), 0);
    EXPECT_FALSE(Holds(copy, Leaving));
    EXPECT_EQ(AnswersOf(Leaving), 10);
    EXPECT_TRUE(Holds(Settings(), Leaving));
}

TEST_F(ForgetTest, ADamagedJournalIsToldAndLeftAsItIs) {
    const fs::path letter = folder_.Path() / "письмо.sqlite3";
    WriteBytes(letter.string(), "Не дневник.\n");
    // A file that is no database gives exit code 1, and the comparison of its bytes shows that the
    // attempt wrote nothing to it.
    EXPECT_EQ(Forget({"--journal", letter.string()}), 1);
    EXPECT_EQ(ReadBytes(letter.string()), "Не дневник.\n");
}

// Answers older than "KeepDays" leave the journal at the trainer's start, and its end snapshot
// holds only what is kept.
TEST_F(ForgetTest, KeepDaysRemovesTheOlderAnswersAtTheStart) {
    // The number is hexadecimal: 16d is 256 + 96 + 13 = 365.
    WriteSettings("\"KeepDays\"=dword:0000016d\r\n"); // 365
    const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
    constexpr std::int64_t Day = 86'400'000;
    fs::create_directories(Journal().parent_path());
    {
        // The leading :: is needed because inside the fixture Journal is the method that returns
        // the path. The block closes the journal before the trainer opens it.
        const auto journal = ::Journal::Open(Journal().string(), JournalAccess::Record);
        for (const std::int64_t age : {800 * Day, 400 * Day, 300 * Day}) {
            const auto run = journal->StartRun({{now - age, 0}, Leaving, 1});
            AnswerRecord answer = SampleAnswer(*run, Leaving, now - age + 1000);
            // The typed text carries the age, such as OLD800!, so that each answer can be found
            // again in the raw files.
            answer.Typed = "OLD" + std::to_string(age / Day) + "!";
            ASSERT_TRUE(journal->RecordAnswer(answer));
        }
    }
    Trainer(folder_.Path(), 5, {"stop"}).Finish();
    RawDatabase journal(Journal().string());
    EXPECT_EQ(journal.Text("PRAGMA integrity_check"), "ok");
    // Of the ages 800, 400 and 300 days only the last is within 365, so one old answer and the
    // trainer's 5 make 6, in the old run and the new one.
    EXPECT_EQ(journal.Number("SELECT count(*) FROM answers"), 6);
    EXPECT_EQ(journal.Number("SELECT count(*) FROM runs"), 2);
    std::vector<fs::path> files = {Journal(), fs::path(Journal().string() + "-wal")};
    for (const auto& entry : fs::directory_iterator(Class())) {
        files.push_back(entry.path());
    }
    // Three files are the journal, its write-ahead log and exactly one entry in the class folder.
    // That entry was added last, so files.back() below is the snapshot.
    ASSERT_EQ(files.size(), 3U);
    for (const fs::path& file : files) {
        EXPECT_FALSE(Holds(file, "OLD800!")) << file;
        EXPECT_FALSE(Holds(file, "OLD400!")) << file;
    }
    EXPECT_TRUE(Holds(files.back(), "OLD300!"));
}
