// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/FileRegistryKey.h"
#include "tests/settings/SavedValues.h"
#include "tests/settings/TestFiles.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <map>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Every value the store writes, with old values, amid lines it must keep byte for byte.
const std::string Before = AsWritten("Windows Registry Editor Version 5.00\r\n"
                                     "\r\n"
                                     "[HKEY_CURRENT_USER\\Software\\Other]\r\n"
                                     "\"Delay\"=dword:00000063\r\n"
                                     "\r\n"
                                     "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\r\n"
                                     "\"Langwige\"=dword:00000001\r\n"
                                     "\"Unknown\"=hex:01,02,\\\r\n"
                                     "  03\r\n"
                                     "\"CheckPrise\"=dword:00000000\r\n"
                                     "\"GoodAnswer\"=dword:00000014\r\n"
                                     "; Заметка\r\n"
                                     "\"Prise\"=\"\"\r\n"
                                     "\"Delay\"=dword:00000001\r\n"
                                     "\"HiLevel\"=dword:00000014\r\n"
                                     "\r\n");

// Gets the expected bytes from a save that runs to its end on the same starting text, so the test
// needs no second copy of the format. The file lies outside the Vexmoor folder, where it would
// upset the count of temporary files.
std::string SavedBytes(const fs::path& folder, const SavedValues& values) {
    const fs::path file = folder / "expected.reg";
    WriteBytes(file, Before);
    SettingsStore store(std::make_unique<FileRegistryKey>(file));
    SaveAsTheDialogDoes(store, values);
    return ReadBytes(file);
}

// A save loop in a process of its own, started and then killed outright.
class SaveLoop {
public:
    // Returns once the child has written something to its standard output, so the random delay in
    // the test is spent on saves and not on process start-up.
    explicit SaveLoop(const fs::path& file) {
        int pipeEnds[2];
        EXPECT_EQ(::pipe(pipeEnds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        // The child has no use for the read end; its output goes through the copy of the write end
        // made above.
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        const std::string tool = TRIMBOLA_SETTINGS_FILE_TOOL;
        const std::string path = file.string();
        // posix_spawn wants pointers to non-const char but does not change the strings. They point
        // into tool and path, which must live until the call returns, and the null pointer ends
        // the list.
        char* const argv[] = {const_cast<char*>(tool.c_str()), const_cast<char*>("save-loop"),
                              const_cast<char*>(path.c_str()), nullptr};
        EXPECT_EQ(::posix_spawn(&pid_, tool.c_str(), &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeEnds[1]);
        char started[8] = {};
        // The parent's write end is closed by now, so a child that exits without output makes read
        // return 0 and fails the check instead of blocking it.
        EXPECT_GT(::read(pipeEnds[0], started, sizeof started), 0); // it is past its start-up
        ::close(pipeEnds[0]);
    }
    // Covers a test that leaves the scope early; after an explicit Kill it does nothing.
    ~SaveLoop() { Kill(); }
    // A copy would signal and wait for the same process a second time.
    SaveLoop(const SaveLoop&) = delete;
    SaveLoop& operator=(const SaveLoop&) = delete;

    // Waits for the process after the signal, so when this returns nothing is writing to the file
    // and the test can inspect it.
    void Kill() {
        // Skips a process already reaped. It also keeps -1 away from kill, which would take it as
        // every process it may signal.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
            EXPECT_TRUE(WIFSIGNALED(status)) << "the save loop ended by itself";
            pid_ = -1;
        }
    }

private:
    pid_t pid_ = -1;
};

// A real kill, at a random moment of a real save: the file holds all the old values or all the
// new ones, every other line as it was, and at most the one temporary file the killed save was
// writing, which the next save removes.
TEST(KilledSave, LeavesAllOldOrAllNewValuesAndEveryOtherLine) {
    const TempFolder folder;
    const fs::path file = folder.Path() / "Vexmoor" / "Trimbola.reg";
    // Keyed by the whole file content, so one lookup both checks the bytes and names the outcome.
    const std::map<std::string, std::string> outcomes = {
        {Before, "old"},
        {SavedBytes(folder.Path(), FirstSet), "first"},
        {SavedBytes(folder.Path(), SecondSet), "second"},
    };
    // Equal contents would merge into one entry, and the outcomes could not be told apart.
    ASSERT_EQ(outcomes.size(), 3u);
    WriteBytes(file, Before);

    std::mt19937 random(std::random_device{}());
    // Up to 20 ms, so that kills land at different points of the loop's saves.
    std::uniform_int_distribution<int> microseconds(0, 20000);
    std::map<std::string, int> seen;
    constexpr int Trials = 60;
    // The file is not reset between trials: each loop starts from what the last kill left,
    // leftovers included.
    for (int trial = 0; trial < Trials; ++trial) {
        SaveLoop loop(file);
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
        loop.Kill();

        const auto outcome = outcomes.find(ReadBytes(file));
        ASSERT_NE(outcome, outcomes.end()) << "a mixed or damaged file after trial " << trial;
        ++seen[outcome->second];
        // The settings file plus one temporary file. A third name would mean that a later loop had
        // not cleared an earlier leftover.
        EXPECT_LE(FilesIn(file.parent_path()).size(), 2u) << "temporary files pile up";
    }
    for (const auto& [name, count] : seen) {
        // The counts go into the test report and are not checked, since they depend on chance.
        testing::Test::RecordProperty(name, count);
    }
    SettingsStore store(std::make_unique<FileRegistryKey>(file));
    SaveAsTheDialogDoes(store, FirstSet);
    EXPECT_EQ(FilesIn(file.parent_path()), std::vector<fs::path>{"Trimbola.reg"});
}

} // namespace
