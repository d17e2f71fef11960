// SPDX-License-Identifier: GPL-3.0-or-later
// The journal against what happens to real trainers: killed at any moment, two answering at
// once into one file, a file in the journal's place that is none.
#include "tests/faults/TrainerProcess.h"
#include "tests/journal/JournalFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class JournalFaultTest : public testing::Test {
protected:
    JournalFaultTest() {
        fs::create_directories(folder_.Path() / "config" / "Vexmoor");
        // No pause after a right answer, so the stream is quick.
        std::ofstream(folder_.Path() / "config" / "Vexmoor" / "Trimbola.reg", std::ios::binary)
            << "Windows Registry Editor Version 5.00\r\n\r\n"
               "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\r\n"
               "\"Delay\"=dword:00000000\r\n";
    }

    fs::path Journal() const {
        return folder_.Path() / "data" / "Vexmoor" / "Trimbola" / "journal.sqlite3";
    }

    std::vector<std::string> SetAside() const {
        std::vector<std::string> names;
        if (fs::exists(Journal().parent_path())) {
            for (const auto& entry : fs::directory_iterator(Journal().parent_path())) {
                if (entry.path().filename().string().find("set-aside") != std::string::npos) {
                    names.push_back(entry.path().filename().string());
                }
            }
        }
        return names;
    }

    JournalFolder folder_;
};

} // namespace

TEST_F(JournalFaultTest, AKillAtAnyMomentLosesAtMostTheAnswerBeingWritten) {
    std::mt19937 random(20261225);
    std::int64_t recorded = 0;
    for (int kill = 0; kill < 100; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        Trainer trainer(folder_.Path(), 1'000'000);
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 250)(random)));
        trainer.Kill();
        const int given = trainer.Finish().first;
        if (!fs::exists(Journal())) {
            EXPECT_EQ(given, 0);
            continue;
        }
        RawDatabase journal(Journal().string());
        ASSERT_EQ(journal.Text("PRAGMA integrity_check"), "ok");
        // A kill before the first start made its tables leaves an empty database, which the
        // next start takes up as a new journal.
        const bool made =
            journal.Number("SELECT count(*) FROM sqlite_master WHERE name = 'answers'") != 0;
        const std::int64_t now = made ? journal.Number("SELECT count(*) FROM answers") : 0;
        // The answer given last may not be written yet; the one being given may be written
        // before the trainer says so.
        EXPECT_GE(now - recorded, given - 1);
        EXPECT_LE(now - recorded, given + 1);
        recorded = now;
    }
    EXPECT_GT(recorded, 100);
    EXPECT_TRUE(SetAside().empty());
}

TEST_F(JournalFaultTest, TwoTrainersAtOnceLoseNothing) {
    Trainer first(folder_.Path(), 300);
    Trainer second(folder_.Path(), 300);
    for (Trainer* trainer : {&first, &second}) {
        const auto [given, status] = trainer->Finish();
        EXPECT_EQ(given, 300);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(trainer->JournalComplaints(), std::vector<std::string>{});
    }
    RawDatabase journal(Journal().string());
    EXPECT_EQ(journal.Text("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(journal.Number("SELECT count(*) FROM answers"), 600);
    EXPECT_EQ(journal.Number("SELECT count(*) FROM runs"), 2);
    EXPECT_EQ(journal.Number("SELECT count(*) FROM runs WHERE end_utc_ms IS NOT NULL"), 2);
    EXPECT_EQ(journal.Number("SELECT max(n) FROM (SELECT count(*) AS n FROM answers GROUP BY run)"),
              300);
}

TEST_F(JournalFaultTest, AFileThatIsNoJournalIsToldOnceAndKept) {
    fs::create_directories(Journal().parent_path());
    WriteBytes(Journal().string(), "Это не журнал, а письмо бабушке.\n");
    Trainer trainer(folder_.Path(), 5);
    const auto [given, status] = trainer.Finish();
    EXPECT_EQ(given, 5);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::vector<std::string> complaints = trainer.JournalComplaints();
    ASSERT_EQ(complaints.size(), 1U);
    EXPECT_NE(complaints[0].find("set-aside"), std::string::npos) << complaints[0];
    ASSERT_EQ(SetAside().size(), 1U);
    EXPECT_EQ(ReadBytes((Journal().parent_path() / SetAside()[0]).string()),
              "Это не журнал, а письмо бабушке.\n");
    RawDatabase journal(Journal().string());
    EXPECT_EQ(journal.Number("SELECT count(*) FROM answers"), 5);
}
