// SPDX-License-Identifier: GPL-3.0-or-later
// Real trainers writing their snapshot into a class folder: killed at any moment of it, ending
// beside a folder that blocks, and a child's name given on the command line.
#include "journal/Journal.h"
#include "tests/faults/TrainerProcess.h"
#include "tests/journal/JournalFiles.h"
#include "tests/ui/BlockingFolder.h"

#include <QString>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// LeakSanitizer stops every thread at the program's end with ptrace, which waits forever for a
// thread caught in a folder that never answers: the trainers started meanwhile skip that look.
class NoLeakCheckAtExit {
public:
    NoLeakCheckAtExit() {
        const char* options = std::getenv("ASAN_OPTIONS");
        if (options != nullptr) {
            before_ = options;
        }
        ::setenv("ASAN_OPTIONS", (before_.value_or("") + ":detect_leaks=0").c_str(), 1);
    }
    ~NoLeakCheckAtExit() {
        if (before_) {
            ::setenv("ASAN_OPTIONS", before_->c_str(), 1);
        } else {
            ::unsetenv("ASAN_OPTIONS");
        }
    }
    NoLeakCheckAtExit(const NoLeakCheckAtExit&) = delete;
    NoLeakCheckAtExit& operator=(const NoLeakCheckAtExit&) = delete;
    NoLeakCheckAtExit(NoLeakCheckAtExit&&) = delete;
    NoLeakCheckAtExit& operator=(NoLeakCheckAtExit&&) = delete;

private:
    std::optional<std::string> before_;
};

class ClassSnapshotFaultTest : public testing::Test {
protected:
    ClassSnapshotFaultTest() {
        fs::create_directories(folder_.Path() / "config" / "Vexmoor");
        fs::create_directories(Class()); // the teacher's
        std::ofstream(Settings(), std::ios::binary)
            << "Windows Registry Editor Version 5.00\r\n\r\n"
               "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\r\n"
               "\"Delay\"=dword:00000000\r\n"
               "\"ClassFolder\"=\""
            << Class().string() << "\"\r\n";
    }

    fs::path Settings() const { return folder_.Path() / "config" / "Vexmoor" / "Trimbola.reg"; }
    fs::path Data() const { return folder_.Path() / "data" / "Vexmoor" / "Trimbola"; }
    fs::path Journal() const { return Data() / "journal.sqlite3"; }
    fs::path Class() const { return folder_.Path() / "class"; }
    fs::path Temp() const { return folder_.Path() / "tmp"; }

    std::string State() const {
        std::ifstream in(Data() / "class-snapshot.state");
        std::string word;
        std::getline(in, word);
        return word;
    }

    static std::vector<std::string> Names(const fs::path& folder) {
        std::vector<std::string> names;
        if (fs::exists(folder)) {
            for (const auto& entry : fs::directory_iterator(folder)) {
                names.push_back(entry.path().filename().string());
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // The computer's snapshot in the class folder; empty when there is none yet.
    fs::path Snapshot() const {
        for (const std::string& name : Names(Class())) {
            if (name.ends_with(".trimbola.sqlite3")) {
                return Class() / name;
            }
        }
        return {};
    }

    void Fill(int answers) const {
        fs::create_directories(Data());
        const auto journal = Journal::Open(Journal().string(), JournalAccess::Record);
        const auto run = journal->StartRun({{1000, 0}, "Бабушкин внук", 1});
        std::vector<AnswerRecord> records;
        for (int i = 0; i < answers; ++i) {
            records.push_back(SampleAnswer(*run, "Бабушкин внук", 2000 + i));
        }
        ASSERT_TRUE(journal->RecordAnswers(records)) << journal->Message();
    }

    static std::int64_t Answers(const fs::path& file) {
        RawDatabase raw(file.string());
        EXPECT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
        return raw.Number("SELECT count(*) FROM answers");
    }

    TempFolder folder_;
};

bool EndedWell(int status) {
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

TEST_F(ClassSnapshotFaultTest, AKillAtAnyMomentOfTheSnapshotLeavesThePreviousWhole) {
    Fill(50'000); // a snapshot that takes a while
    // One that lands, and how long the program's end takes with it.
    std::chrono::steady_clock::duration end{};
    {
        Trainer trainer(folder_.Path(), 0, {"stop"});
        ASSERT_TRUE(trainer.WaitForLine("stopped"));
        const auto stopped = std::chrono::steady_clock::now();
        ASSERT_TRUE(EndedWell(trainer.Finish().Status));
        end = std::chrono::steady_clock::now() - stopped;
    }
    ASSERT_FALSE(Snapshot().empty());
    std::int64_t previous = Answers(Snapshot());
    ASSERT_EQ(previous, 50'000);

    std::mt19937 random(20261226);
    const auto longest = std::chrono::duration_cast<std::chrono::microseconds>(end * 3 / 2);
    int replaced = 0;
    for (int kill = 0; kill < 50; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const std::int64_t before = Answers(Journal());
        Trainer trainer(folder_.Path(), 1, {"stop"});
        ASSERT_TRUE(trainer.WaitForLine("stopped"));
        std::this_thread::sleep_for(std::chrono::microseconds(
            std::uniform_int_distribution<std::int64_t>(0, longest.count())(random)));
        trainer.Kill();
        trainer.Finish();
        const std::int64_t recorded = Answers(Journal());
        ASSERT_FALSE(Snapshot().empty());
        // The previous snapshot whole, or a new one whole: the start's of the journal as the
        // last kill left it, or the end's. Never a mix, never none.
        const std::int64_t now = Answers(Snapshot());
        EXPECT_TRUE(now == previous || now == before || now == recorded)
            << now << ": " << previous << ", " << before << " or " << recorded;
        replaced += now != previous ? 1 : 0;
        previous = now;
    }
    std::printf("%d of 50 kills came after the new snapshot was in place\n", replaced);

    // The next start clears what the cut-short ones left and puts the owed snapshot in place.
    Trainer next(folder_.Path(), 0, {"stop"});
    EXPECT_TRUE(EndedWell(next.Finish().Status));
    EXPECT_EQ(State(), "landed");
    EXPECT_EQ(Names(Class()), std::vector<std::string>{Snapshot().filename().string()});
    EXPECT_EQ(Answers(Snapshot()), Answers(Journal()));
    for (const std::string& name : Names(Temp())) {
        EXPECT_EQ(name.find(".trimbola.sqlite3"), std::string::npos) << name;
    }
}

TEST_F(ClassSnapshotFaultTest, ABlockingFolderEndsTheProgramAndTheNextStartFinishesIt) {
    BlockingFolder blocking(QString::fromStdString(Class().string()));
    if (!blocking.Refusal().isEmpty()) {
        GTEST_SKIP() << blocking.Refusal().toStdString();
    }
    {
        const NoLeakCheckAtExit noLeakCheck;
        Trainer trainer(folder_.Path(), 3, {"stop"});
        const Trainer::End end = trainer.Finish(); // at the deadline (the benchmark times it)
        EXPECT_EQ(end.Given, 3);
        EXPECT_TRUE(EndedWell(end.Status));
    }
    EXPECT_EQ(State(), "abandoned");
    blocking.Release();

    // A child playing on: the start has put the snapshot in place meanwhile.
    Trainer playing(folder_.Path(), 1'000'000);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (State() != "landed" && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    playing.Kill();
    playing.Finish();
    EXPECT_EQ(State(), "landed");
    ASSERT_FALSE(Snapshot().empty());
    EXPECT_GE(Answers(Snapshot()), 3);
    EXPECT_EQ(Names(Class()).size(), 1U);
}

TEST_F(ClassSnapshotFaultTest, ThePlayerOfTheCommandLinePlaysThatRunOnly) {
    std::ifstream in(Settings(), std::ios::binary);
    const std::string settings((std::istreambuf_iterator<char>(in)), {});
    {
        Trainer trainer(folder_.Path(), 3, {"stop", "--player", "Аня"});
        EXPECT_TRUE(EndedWell(trainer.Finish().Status));
    }
    {
        Trainer trainer(folder_.Path(), 2, {"stop"});
        EXPECT_TRUE(EndedWell(trainer.Finish().Status));
    }
    RawDatabase journal(Journal().string());
    EXPECT_EQ(journal.Number("SELECT count(*) FROM answers JOIN players ON players.id = "
                             "answers.player WHERE name = 'Аня'"),
              3);
    EXPECT_EQ(journal.Number("SELECT count(*) FROM runs JOIN players ON players.id = "
                             "runs.player WHERE name <> 'Аня'"),
              1);
    std::ifstream after(Settings(), std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), {}), settings);
    // Every snapshot of both runs landed in the one file of this computer and account.
    EXPECT_EQ(Names(Class()).size(), 1U);
    EXPECT_EQ(Answers(Snapshot()), 5);
}
