// SPDX-License-Identifier: GPL-3.0-or-later
// Files that are no journal: Record renames them beside themselves and starts anew; readers
// leave them as they are.
#include "journal/Journal.h"
#include "journal/SetAside.h"
#include "journal/Utf8Path.h"
#include "tests/journal/JournalFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace {

struct DamagedFile {
    const char* Name;
    std::string (*Make)(const std::string& path);
};

std::string RandomBytes(const std::string& path) {
    std::mt19937 random(17);
    std::string bytes(std::size_t{64} * 1024, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random());
    }
    WriteBytes(path, bytes);
    return bytes;
}

std::string Text(const std::string& path) {
    std::string text = "Дорогой дневник,\nсегодня я решил двадцать примеров.\n";
    WriteBytes(path, text);
    return text;
}

std::string ForeignDatabase(const std::string& path) {
    {
        RawDatabase raw(path);
        raw.Execute("CREATE TABLE recipes(name TEXT); INSERT INTO recipes VALUES ('borscht')");
    }
    return ReadBytes(path);
}

// A journal whose header survived but whose pages did not.
std::string BrokenJournal(const std::string& path) {
    {
        const auto journal = Journal::Open(path, JournalAccess::Record);
        journal->StartRun({{1, 0}, "A", 1});
    }
    std::string bytes = ReadBytes(path);
    for (std::size_t i = 100; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>(0xA5);
    }
    WriteBytes(path, bytes);
    return bytes;
}

const DamagedFile DamagedFiles[] = {
    {"random bytes", RandomBytes},
    {"a text file", Text},
    {"another program's database", ForeignDatabase},
    {"a journal with broken pages", BrokenJournal},
};

} // namespace

TEST(JournalDamage, RecordSetsTheFileAsideWithItsCompanionsAndStartsANewJournal) {
    for (const DamagedFile& damaged : DamagedFiles) {
        SCOPED_TRACE(damaged.Name);
        const TempFolder folder;
        const std::string path = folder.File("journal.sqlite3");
        const std::string bytes = damaged.Make(path);
        WriteBytes(path + "-wal", "the log");
        WriteBytes(path + "-shm", "the index");

        const auto journal = Journal::Open(path, JournalAccess::Record);
        ASSERT_EQ(journal->State(), JournalState::Ready) << journal->Message();
        const std::string aside = journal->SetAsideFile();
        ASSERT_FALSE(aside.empty());
        EXPECT_TRUE(ReadBytes(aside) == bytes);
        EXPECT_TRUE(ReadBytes(aside + "-wal") == "the log");
        // The index is only ever derived from the log; SQLite may have rebuilt it.
        EXPECT_TRUE(std::filesystem::exists(PathFromUtf8(aside + "-shm")));
        const auto run = journal->StartRun({{1, 0}, "A", 1});
        ASSERT_TRUE(run);
        EXPECT_TRUE(journal->RecordAnswer(SampleAnswer(*run, "A", 2)));
        EXPECT_EQ(journal->Answers({}).size(), 1U);
        // The set-aside file, its two companions, the new journal and its log and index.
        EXPECT_EQ(folder.Names().size(), 6U);
    }
}

TEST(JournalDamage, ReadersLeaveTheFileAsItIs) {
    for (const DamagedFile& damaged : DamagedFiles) {
        SCOPED_TRACE(damaged.Name);
        const TempFolder folder;
        const std::string path = folder.File("journal.sqlite3");
        const std::string bytes = damaged.Make(path);
        for (const JournalAccess access : {JournalAccess::Read, JournalAccess::Immutable}) {
            const auto journal = Journal::Open(path, access);
            EXPECT_EQ(journal->State(), JournalState::Damaged) << journal->Message();
            EXPECT_TRUE(journal->SetAsideFile().empty());
            EXPECT_TRUE(journal->Answers({}).empty());
        }
        EXPECT_TRUE(ReadBytes(path) == bytes);
        // SQLite may add an empty log and index beside a file that says it has them.
        for (const std::string& name : folder.Names()) {
            EXPECT_TRUE(name.starts_with("journal.sqlite3")) << name;
        }
    }
}

TEST(JournalDamage, SetAsideNamesCarryTheTimeAndNeverMeetAnother) {
    const TempFolder folder;
    const std::string path = folder.File("journal.sqlite3");
    const auto when = std::chrono::sys_days{std::chrono::year{2026} / 12 / 25} +
                      std::chrono::hours{1} + std::chrono::minutes{2} + std::chrono::seconds{3};
    std::string error;
    WriteBytes(path, "first");
    EXPECT_EQ(SetAsideFiles(path, when, error),
              folder.File("journal.set-aside-20261225T010203Z.sqlite3"));
    WriteBytes(path, "second");
    WriteBytes(path + "-wal", "log");
    EXPECT_EQ(SetAsideFiles(path, when, error),
              folder.File("journal.set-aside-20261225T010203Z-2.sqlite3"));
    EXPECT_EQ(ReadBytes(folder.File("journal.set-aside-20261225T010203Z-2.sqlite3-wal")), "log");
    EXPECT_EQ(ReadBytes(folder.File("journal.set-aside-20261225T010203Z.sqlite3")), "first");

    EXPECT_FALSE(SetAsideFiles(path, when, error)) << "nothing left to set aside";
    EXPECT_FALSE(error.empty());
}

// A program killed while it copied its log back leaves a file that looks damaged on its own
// and is whole with its log: it is a journal, not to be set aside.
TEST(JournalDamage, AFileWholeOnlyWithItsLogIsNoDamage) {
    const TempFolder folder;
    const std::string live = folder.File("live.sqlite3");
    const std::string killed = folder.File("journal.sqlite3");
    {
        RawDatabase holder(live); // keeps the log from being copied back and removed
        {
            const auto journal = Journal::Open(live, JournalAccess::Record);
            holder.Execute("PRAGMA wal_autocheckpoint = 0");
            const auto run = journal->StartRun({{1, 0}, "A", 1});
            ASSERT_TRUE(run);
            std::vector<AnswerRecord> answers(500, SampleAnswer(*run, "A", 5));
            ASSERT_TRUE(journal->RecordAnswers(answers));
            WriteBytes(killed, ReadBytes(live));
            WriteBytes(killed + "-wal", ReadBytes(live + "-wal"));
        }
        holder.Execute("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    // The first page as copying back wrote it, the rest not yet.
    std::string bytes = ReadBytes(killed);
    const std::string copiedBack = ReadBytes(live);
    ASSERT_GE(bytes.size(), 4096U);
    bytes.replace(0, 4096, copiedBack.substr(0, 4096));
    WriteBytes(killed, bytes);

    const auto journal = Journal::Open(killed, JournalAccess::Record);
    ASSERT_EQ(journal->State(), JournalState::Ready) << journal->Message();
    EXPECT_TRUE(journal->SetAsideFile().empty());
    EXPECT_EQ(journal->Answers({}).size(), 500U);
}
