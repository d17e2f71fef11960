// SPDX-License-Identifier: GPL-3.0-or-later
// The journal against what happens to real trainers: killed at any moment, two answering at
// once into one file, a file in the journal's place that is none.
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

// One trainer answering, its standard output read through a pipe, its errors kept in a file.
class Trainer {
public:
    Trainer(const fs::path& home, int answers)
        : errors_(home / ("errors-" + std::to_string(++started_))) {
        int out[2];
        if (::pipe(out) != 0) {
            throw std::runtime_error("no pipe");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors_.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<std::string> variables = {"XDG_CONFIG_HOME=" + (home / "config").string(),
                                              "XDG_DATA_HOME=" + (home / "data").string(),
                                              "QT_QPA_PLATFORM=offscreen"};
        std::vector<char*> environment;
        environment.reserve(variables.size());
        for (std::string& variable : variables) {
            environment.push_back(variable.data());
        }
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string_view name(*entry);
            if (!name.starts_with("XDG_CONFIG_HOME=") && !name.starts_with("XDG_DATA_HOME=") &&
                !name.starts_with("QT_QPA_PLATFORM=")) {
                environment.push_back(*entry);
            }
        }
        environment.push_back(nullptr);
        std::string program = TRIMBOLA_JOURNAL_PLAYER;
        std::string count = std::to_string(answers);
        std::array<char*, 3> arguments = {program.data(), count.data(), nullptr};
        const int spawned = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr,
                                          arguments.data(), environment.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        output_ = out[0];
        if (spawned != 0) {
            ::close(output_);
            throw std::runtime_error("cannot start " + program);
        }
    }
    ~Trainer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(output_);
    }
    Trainer(const Trainer&) = delete;
    Trainer& operator=(const Trainer&) = delete;
    Trainer(Trainer&&) = delete;
    Trainer& operator=(Trainer&&) = delete;

    void Kill() const { ::kill(pid_, SIGKILL); }

    struct End {
        int Given = 0;   // the Enters it said it gave
        int Praised = 0; // the last one it said was praised and in its pause, or 0
        int Status = 0;
    };

    // Waits for the end: what it said it did, and its exit status.
    End Finish() {
        std::string text;
        std::array<char, 4096> buffer{};
        ssize_t got = 0;
        while ((got = ::read(output_, buffer.data(), buffer.size())) > 0) {
            text.append(buffer.data(), static_cast<std::size_t>(got));
        }
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        End end{0, 0, status};
        std::istringstream lines(text);
        constexpr std::string_view praised = "praised ";
        for (std::string line; std::getline(lines, line);) {
            if (lines.eof()) { // a line cut short by the kill has no newline: not counted
                break;
            }
            if (line.starts_with(praised)) {
                end.Praised = std::stoi(line.substr(praised.size()));
            } else {
                end.Given = std::stoi(line);
            }
        }
        return end;
    }

    // The lines the journal wrote to the standard error stream.
    std::vector<std::string> JournalComplaints() const {
        std::vector<std::string> complaints;
        std::ifstream in(errors_);
        for (std::string line; std::getline(in, line);) {
            if (line.starts_with("trimbola: journal:")) {
                complaints.push_back(line);
            }
        }
        return complaints;
    }

private:
    static inline int started_ = 0;
    fs::path errors_;
    pid_t pid_ = -1;
    int output_ = -1;
};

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

    JournalFolder folder_;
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
