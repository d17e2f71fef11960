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
    // No pause after a right answer, so the stream is quick.
    JournalFaultTest() { SetPause(0); }

    void SetPause(int seconds) const {
        fs::create_directories(folder_.Path() / "config" / "Vexmoor");
        std::ofstream(folder_.Path() / "config" / "Vexmoor" / "Trimbola.reg", std::ios::binary)
            << "Windows Registry Editor Version 5.00\r\n\r\n"
               "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\r\n"
               "\"Delay\"=dword:0000000"
            << seconds << "\r\n";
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

    TempFolder folder_;
};

} // namespace

struct KillCase {
    const char* Name;
    int PauseSeconds;
    int Kills;
    int LatestKillMs; // after the start
};

void PrintTo(const KillCase& c, std::ostream* out) {
    *out << c.Name;
}

class KilledTrainerTest : public JournalFaultTest, public testing::WithParamInterface<KillCase> {};

// Without a pause the kills land among the writes; with one, mostly in the pause after a praise,
// when the answer praised must already be in the journal.
TEST_P(KilledTrainerTest, AKillAtAnyMomentLosesAtMostTheAnswerBeingWritten) {
    SetPause(GetParam().PauseSeconds);
    std::mt19937 random(20261225);
    std::int64_t recorded = 0;
    int killedInAPause = 0;
    for (int kill = 0; kill < GetParam().Kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        Trainer trainer(folder_.Path(), 1'000'000);
        std::this_thread::sleep_for(std::chrono::milliseconds(
            std::uniform_int_distribution<int>(0, GetParam().LatestKillMs)(random)));
        trainer.Kill();
        const Trainer::End end = trainer.Finish();
        if (!fs::exists(Journal())) {
            EXPECT_EQ(end.Given, 0);
            continue;
        }
        RawDatabase journal(Journal().string());
        ASSERT_EQ(journal.Text("PRAGMA integrity_check"), "ok");
        // A kill before the first start made its tables leaves an empty database, which the
        // next start takes up as a new journal.
        const bool made =
            journal.Number("SELECT count(*) FROM sqlite_master WHERE name = 'answers'") != 0;
        const std::int64_t now = made ? journal.Number("SELECT count(*) FROM answers") : 0;
        // The answer given last may not be written yet, unless it was praised and its pause
        // had begun; the one being given may be written before the trainer says so.
        killedInAPause += end.Praised > end.Given ? 1 : 0;
        EXPECT_GE(now - recorded, std::max(end.Given - 1, end.Praised));
        EXPECT_LE(now - recorded, end.Given + 1);
        recorded = now;
    }
    // The kills came late enough to find something: many answers without a pause, many a kill
    // in a pause with one.
    if (GetParam().PauseSeconds == 0) {
        EXPECT_GT(recorded, GetParam().Kills);
    } else {
        EXPECT_GT(killedInAPause, GetParam().Kills / 4);
    }
    EXPECT_TRUE(SetAside().empty());
}

INSTANTIATE_TEST_SUITE_P(Pauses, KilledTrainerTest,
                         testing::Values(KillCase{"NoPause", 0, 100, 250},
                                         KillCase{"OneSecond", 1, 20, 2500}),
                         [](const testing::TestParamInfo<KillCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST_F(JournalFaultTest, TwoTrainersAtOnceLoseNothing) {
    Trainer first(folder_.Path(), 300);
    Trainer second(folder_.Path(), 300);
    for (Trainer* trainer : {&first, &second}) {
        const Trainer::End end = trainer->Finish();
        EXPECT_EQ(end.Given, 300);
        EXPECT_TRUE(WIFEXITED(end.Status) && WEXITSTATUS(end.Status) == 0);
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
    const Trainer::End end = trainer.Finish();
    EXPECT_EQ(end.Given, 5);
    EXPECT_TRUE(WIFEXITED(end.Status) && WEXITSTATUS(end.Status) == 0);
    const std::vector<std::string> complaints = trainer.JournalComplaints();
    ASSERT_EQ(complaints.size(), 1U);
    EXPECT_NE(complaints[0].find("set-aside"), std::string::npos) << complaints[0];
    ASSERT_EQ(SetAside().size(), 1U);
    EXPECT_EQ(ReadBytes((Journal().parent_path() / SetAside()[0]).string()),
              "Это не журнал, а письмо бабушке.\n");
    RawDatabase journal(Journal().string());
    EXPECT_EQ(journal.Number("SELECT count(*) FROM answers"), 5);
}
