// SPDX-License-Identifier: GPL-3.0-or-later
// The class folder set up as the documentation says, with two pupils' accounts (two user ids
// through setpriv, run as root only): each trainer's snapshot lands readable by its owner and
// the teachers' group only, the other pupil can neither read nor replace it, and what a pupil
// plants at another's snapshot name is never written through or over.
#include "platform/SnapshotState.h"
#include "tests/journal/JournalFiles.h"

#include <QString>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Starts the real player program under separate user ids against a shared class folder, then looks
// as root at what landed there. SetUp gives both pupils a home of their own below one temporary
// folder; MakeClass creates a class folder with its owner and mode. SetClass writes that folder's
// path into a pupil's settings, so it has to come before Play, which runs the program with those
// settings. The outcome is read back from the state files in the pupil's data folder, from lstat
// on the class folder's entries and from the databases themselves. A pupil's home, and with it the
// journal, lasts for the whole test, so answers add up from one Play to the next.
constexpr uid_t PupilA = 52001;
constexpr uid_t PupilB = 52002;
constexpr gid_t Teachers = 52000;
constexpr uid_t Teacher = 52100;

// The command run as the account, with its own home; its exit code, -1 when it did not end.
int RunAs(uid_t account, const fs::path& home, const std::vector<std::string>& command) {
    // setpriv changes the ids and then becomes env, which sets the variables and becomes the
    // command, so the process waited for below is the command itself. Root's supplementary groups
    // are cleared, since a group kept from root could open files that the account's own ids may
    // not.
    std::vector<std::string> words = {"/usr/bin/setpriv",
                                      "--reuid=" + std::to_string(account),
                                      "--regid=" + std::to_string(account),
                                      "--clear-groups",
                                      "--",
                                      "/usr/bin/env",
                                      "HOME=" + home.string(),
                                      "XDG_CONFIG_HOME=" + (home / "config").string(),
                                      "XDG_DATA_HOME=" + (home / "data").string(),
                                      "XDG_RUNTIME_DIR=" + (home / "run").string(),
                                      "TMPDIR=" + (home / "tmp").string(),
                                      "QT_QPA_PLATFORM=offscreen"};
    words.insert(words.end(), command.begin(), command.end());
    std::vector<char*> argv;
    // argv points into the strings of words, so words must be complete before this loop: a later
    // insertion could move the strings and leave the pointers dangling.
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A command ended by a signal gives -1 as well, which differs from every real exit code (0 to
    // 255).
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int ShellAs(uid_t account, const fs::path& home, const std::string& script) {
    return RunAs(account, home, {"/bin/sh", "-c", script});
}

class ClassFolderRightsTest : public testing::Test {
protected:
    void SetUp() override {
        // The skip in SetUp also keeps the test's body from running, so no test here goes on
        // without the homes made below.
        if (::geteuid() != 0) {
            GTEST_SKIP() << "two accounts need root to take them (setpriv)";
        }
        // The pupils have to pass through this folder to reach their homes and the class folders;
        // without search permission for others each path below it would be refused.
        fs::permissions(folder_.Path(), fs::perms(0755));
        for (const auto& [account, home] :
             {std::pair{PupilA, Home(PupilA)}, {PupilB, Home(PupilB)}}) {
            for (const char* sub : {"config/Vexmoor", "data", "run", "tmp"}) {
                fs::create_directories(home / sub);
            }
            fs::permissions(home / "run", fs::perms(0700));
            // The folders were just created by root. They are handed over last, when all of them
            // exist, because Own changes what it finds at that moment.
            Own(home, account);
        }
    }

    fs::path Home(uid_t account) const { return folder_.Path() / std::to_string(account); }

    // The teacher's (root's here) folder: setgid to the teachers' group, sticky, pupils may
    // create and search but not list.
    fs::path MakeClass(const std::string& name, uid_t owner = 0) const {
        const fs::path folder = folder_.Path() / name;
        fs::create_directories(folder);
        EXPECT_EQ(::chown(folder.c_str(), owner, Teachers), 0);
        // 03773 is setgid (02000) and sticky (01000) on top of 0773. The last digit, 3, is write
        // and search without read: others can create a file and open one whose name they know, but
        // cannot list the names. The mode is set by chmod because the umask would cut bits from
        // one given at creation.
        EXPECT_EQ(::chmod(folder.c_str(), 03773), 0);
        return folder;
    }

    static void Own(const fs::path& top, uid_t account) {
        EXPECT_EQ(::chown(top.c_str(), account, account), 0);
        for (const auto& entry : fs::recursive_directory_iterator(top)) {
            // lchown changes a link itself, so a link inside the home never passes the ownership
            // of its target to the account.
            EXPECT_EQ(::lchown(entry.path().c_str(), account, account), 0);
        }
    }

    void SetClass(uid_t account, const fs::path& folder) const {
        const fs::path settings = Home(account) / "config" / "Vexmoor" / "Trimbola.reg";
        std::ofstream(settings, std::ios::binary)
            << "Windows Registry Editor Version 5.00\r\n\r\n"
               "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\r\n"
               "\"Delay\"=dword:00000000\r\n"
               "\"ClassFolder\"=\""
            << folder.string() << "\"\r\n";
        // Root has written the file, so the home is given back to the account before the program
        // runs in it.
        Own(Home(account), account);
    }

    int Play(uid_t account, int answers = 5, const std::string& player = "Аня") const {
        // The shell is there for the redirection and is replaced by the player through exec, so
        // the exit code is the player's. The program, the count and the name arrive as $0, $1 and
        // $2, which spares quoting them inside the script.
        return RunAs(account, Home(account),
                     {"/bin/sh", "-c", "exec \"$0\" \"$1\" stop --player \"$2\" >/dev/null",
                      TRIMBOLA_JOURNAL_PLAYER, std::to_string(answers), player});
    }

    fs::path JournalOf(uid_t account) const {
        return Home(account) / "data" / "Vexmoor" / "Trimbola" / "journal.sqlite3";
    }

    std::string RemovalsRefused(uid_t account) const {
        return ReadBytes(
            (Home(account) / "data" / "Vexmoor" / "Trimbola" / "class-removals.state").string());
    }

    SnapshotState State(uid_t account) const {
        return ReadSnapshotState(QString::fromStdString(
            (Home(account) / "data" / "Vexmoor" / "Trimbola" / "class-snapshot.state").string()));
    }

    // The order of the entries is unspecified, so callers check the size before they take the
    // front one.
    static std::vector<fs::path> Entries(const fs::path& folder) {
        std::vector<fs::path> entries;
        for (const auto& entry : fs::directory_iterator(folder)) {
            entries.push_back(entry.path());
        }
        return entries;
    }

    TempFolder folder_;
};

struct stat StatOf(const fs::path& path) {
    struct stat status {};
    // lstat describes a planted link itself and not the file it points to. When it fails, the
    // expectation is recorded and the caller gets a zeroed structure.
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status;
}

} // namespace

// Pupil A's run puts a snapshot in the folder, pupil B tries to read, list, replace, delete and
// append, and the inode number shows that the same file is still there. A's second run must then
// be able to replace it.
TEST_F(ClassFolderRightsTest, ASnapshotIsTheTeachersToReadAndNoOtherPupils) {
    const fs::path folder = MakeClass("класс");
    SetClass(PupilA, folder);
    ASSERT_EQ(Play(PupilA), 0);
    ASSERT_EQ(State(PupilA).State, SnapshotState::Kind::Landed)
        << State(PupilA).Message.toStdString();
    const std::vector<fs::path> entries = Entries(folder);
    ASSERT_EQ(entries.size(), 1U);
    const fs::path snapshot = entries.front();
    const struct stat first = StatOf(snapshot);
    EXPECT_EQ(first.st_uid, PupilA);
    // The pupil runs without supplementary groups, so the file gets this group from the folder's
    // setgid bit and not from the account.
    EXPECT_EQ(first.st_gid, Teachers);
    // 07777 masks out the file type and keeps the permission bits: read and write for the owner,
    // read for the group, nothing for others.
    EXPECT_EQ(first.st_mode & 07777U, 0640U);

    const fs::path b = Home(PupilB);
    EXPECT_NE(ShellAs(PupilB, b, "cat '" + snapshot.string() + "' >/dev/null 2>&1"), 0);
    EXPECT_NE(ShellAs(PupilB, b, "ls '" + folder.string() + "' >/dev/null 2>&1"), 0);
    // Creating b-own is allowed by the folder's write permission. The move over A's file is what
    // must fail, as the sticky bit lets a file be replaced by its owner, the folder's owner or
    // root. b-own therefore stays behind and is counted further down.
    EXPECT_NE(ShellAs(PupilB, b,
                      "echo mine > '" + folder.string() + "/b-own' && mv -f '" + folder.string() +
                          "/b-own' '" + snapshot.string() + "' 2>/dev/null"),
              0);
    EXPECT_NE(ShellAs(PupilB, b, "rm -f '" + snapshot.string() + "' 2>/dev/null"), 0);
    EXPECT_NE(ShellAs(PupilB, b, "echo x >> '" + snapshot.string() + "' 2>/dev/null"), 0);
    EXPECT_EQ(StatOf(snapshot).st_ino, first.st_ino);

    // The next run replaces its own older snapshot in the sticky folder and leaves nothing else.
    ASSERT_EQ(Play(PupilA), 0);
    EXPECT_EQ(State(PupilA).State, SnapshotState::Kind::Landed)
        << State(PupilA).Message.toStdString();
    // A different inode means that a new file took the name, instead of the old one being
    // rewritten in place.
    EXPECT_NE(StatOf(snapshot).st_ino, first.st_ino);
    EXPECT_EQ(Entries(folder).size(), 2U); // the snapshot and B's own file
    RawDatabase raw(snapshot.string());
    // Two runs of five answers went into the same journal, so the second snapshot holds 10.
    EXPECT_EQ(raw.Number("SELECT count(*) FROM answers"), 10);
}

TEST_F(ClassFolderRightsTest, WhatAnotherPupilPlantsAtTheNameIsLeftAlone) {
    // A's snapshot name, from a run into a folder of its own.
    const fs::path first = MakeClass("первый");
    SetClass(PupilA, first);
    ASSERT_EQ(Play(PupilA), 0);
    ASSERT_EQ(Entries(first).size(), 1U);
    // The name found in this folder is used again in the folders below, where B occupies it before
    // A's trainer gets there.
    const std::string name = Entries(first).front().filename().string();

    const fs::path bait = Home(PupilB) / "bait";
    // Mode 666 lets A write to the bait, so a trainer that followed the link would really change
    // it and the comparison below would notice.
    ASSERT_EQ(ShellAs(PupilB, Home(PupilB),
                      "echo bait > '" + bait.string() + "' && chmod 666 '" + bait.string() + "'"),
              0);
    const struct {
        const char* Name;
        std::string Plant; // run as B, with the target as $1
    } cases[] = {
        {"link", "ln -s '" + bait.string() + "' \"$1\""},
        {"file", "echo planted > \"$1\" && chmod 666 \"$1\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path folder = MakeClass(c.Name);
        const fs::path at = folder / name;
        // The word sh fills $0, so that the target path becomes $1 in the planting command.
        ASSERT_EQ(RunAs(PupilB, Home(PupilB), {"/bin/sh", "-c", c.Plant, "sh", at.string()}), 0);
        const struct stat before = StatOf(at);
        SetClass(PupilA, folder);
        ASSERT_EQ(Play(PupilA), 0);
        const SnapshotState state = State(PupilA);
        EXPECT_EQ(state.State, SnapshotState::Kind::Failed);
        EXPECT_EQ(state.Reason, SnapshotState::Why::NotOurs) << state.Message.toStdString();
        const struct stat after = StatOf(at);
        // The inode and owner show that B's entry itself is still in place, the bait's content
        // that nothing went through the link, and the single entry that A's refused attempt left
        // no file beside it.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_uid, PupilB);
        EXPECT_EQ(ReadBytes(bait.string()), "bait\n");
        EXPECT_EQ(Entries(folder).size(), 1U);
    }
}

// A removal request from the teachers' side is applied at the pupil's trainer's next start;
// one that a pupil could have written is applied nowhere, and the diary is told why.
TEST_F(ClassFolderRightsTest, ARemovalRequestCountsOnlyFromTheClassFoldersOwner) {
    const struct {
        const char* Name;
        std::string Spoil; // run as root on the folder of requests ($1) and the request ($2)
        bool Applied;
        const char* Told;
    } cases[] = {
        {"teachers", "", true, ""},
        {"folder any pupil may write", "chmod 777 \"$1\"", false, "may be written"},
        {"request of another account", "chown 52002 \"$2\"", false, "does not belong"},
        {"request that is a link", "mv \"$2\" \"$2.real\" && ln -s \"$2.real\" \"$2\"", false,
         "is a link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets a folder of its own, so requests and snapshots of an earlier case cannot
        // change its counts. The teacher's account owns it, which is what makes the request count.
        const fs::path folder = MakeClass(std::string("класс ") + c.Name, Teacher);
        SetClass(PupilA, folder);
        // The expected counts need an empty journal at the start of each case; in the first case
        // there is nothing to remove yet, which is no error.
        fs::remove(JournalOf(PupilA));
        ASSERT_EQ(Play(PupilA, 5, "Аня"), 0);
        ASSERT_EQ(Play(PupilA, 4, "Боря"), 0);
        ASSERT_EQ(RunAs(Teacher, Home(Teacher),
                        {TRIMBOLA_DIARY_PROGRAM, "--forget", "Аня", "--class", folder.string()}),
                  0);
        const fs::path requests = folder / "removals";
        std::vector<fs::path> written = Entries(requests);
        ASSERT_EQ(written.size(), 1U);
        EXPECT_EQ(StatOf(written.front()).st_uid, Teacher);
        if (!c.Spoil.empty()) {
            // Root does the spoiling because the teacher's account could not give a file to
            // another user.
            ASSERT_EQ(RunAs(0, Home(Teacher),
                            {"/bin/sh", "-c", c.Spoil, "sh", requests.string(),
                             written.front().string()}),
                      0);
        }
        ASSERT_EQ(Play(PupilA, 3, "Аня"), 0); // a new Аня, after the request
        RawDatabase journal(JournalOf(PupilA).string());
        const std::int64_t anya = journal.Number("SELECT count(*) FROM answers a JOIN players p ON "
                                                 "p.id = a.player WHERE p.name = 'Аня'");
        // Аня has 5 answers from before the request and 3 from after it. An applied request
        // removes the 5 and leaves 3; a refused one leaves 5 + 3 = 8. The 4 answers of Боря stay
        // in both cases.
        EXPECT_EQ(anya, c.Applied ? 3 : 8);
        EXPECT_EQ(journal.Number("SELECT count(*) FROM answers"), anya + 4);
        EXPECT_EQ(journal.Number("SELECT count(*) FROM applied_removals"), c.Applied ? 1 : 0);
        const std::string told = RemovalsRefused(PupilA);
        EXPECT_EQ(told.empty(), c.Applied) << told;
        // For the applied case the text looked for is empty, which is found in any string, so the
        // line above is the one that decides there.
        EXPECT_NE(told.find(c.Told), std::string::npos) << told;
        // The snapshot of the run's end carries the record.
        for (const fs::path& file : Entries(folder)) {
            // The folder of requests lies beside the snapshot and is not a database, so it is
            // passed over.
            if (file.filename() != "removals") {
                EXPECT_EQ(
                    RawDatabase(file.string()).Number("SELECT count(*) FROM applied_removals"),
                    c.Applied ? 1 : 0);
            }
        }
    }
}
