// SPDX-License-Identifier: GPL-3.0-or-later
// The private folder where a copy of the journal lies for a moment: this account's alone
// whatever the umask, while it is there, and gone with what it holds afterwards.
#include "platform/PrivateFolder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& path) {
    std::ofstream(path) << "a child's answers";
}

TEST(PrivateFolder, IsMadeNewUnderItsPrefixAndRemovedWithWhatItHolds) {
    const TempFolder parent;
    fs::path made;
    {
        const PrivateFolder folder(parent.Path(), "snapshot.local-");
        const PrivateFolder other(parent.Path(), "snapshot.local-");
        ASSERT_FALSE(folder.Path().empty()) << folder.Error();
        ASSERT_FALSE(other.Path().empty()) << other.Error();
        EXPECT_NE(folder.Path(), other.Path());
        EXPECT_EQ(folder.Path().parent_path(), parent.Path());
        EXPECT_TRUE(folder.Path().filename().string().starts_with("snapshot.local-"));
        EXPECT_TRUE(fs::is_directory(fs::symlink_status(folder.Path())));
        WriteFile(folder.Path() / "copy");
        WriteFile(folder.Path() / "copy-journal");
        made = folder.Path();
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(made)));
    EXPECT_TRUE(parent.Names().empty());
}

TEST(PrivateFolder, AMissingParentIsTold) {
    const TempFolder parent;
    const PrivateFolder folder(parent.Path() / "none", "snapshot.local-");
    EXPECT_TRUE(folder.Path().empty());
    EXPECT_NE(folder.Error().find("none"), std::string::npos) << folder.Error();
    EXPECT_TRUE(parent.Names().empty());
}

#ifndef _WIN32
// Only the owner may enter it, whatever the umask: the mode of what is made inside no longer
// matters.
TEST(PrivateFolder, OnlyItsOwnerMayEnterItWhateverTheUmask) {
    const TempFolder parent;
    for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{077}, mode_t{0277}}) {
        const mode_t before = ::umask(mask);
        const PrivateFolder folder(parent.Path(), "snapshot.local-");
        ::umask(before);
        ASSERT_FALSE(folder.Path().empty()) << folder.Error();
        struct stat status {};
        ASSERT_EQ(::lstat(folder.Path().c_str(), &status), 0);
        EXPECT_TRUE(S_ISDIR(status.st_mode));
        EXPECT_EQ(status.st_mode & 07777U, 0700U) << mask;
        EXPECT_EQ(status.st_uid, ::geteuid());
    }
}

// Exit code of the shell command run as another account; -1 when it did not end.
int ShellAs(uid_t account, const std::string& script) {
    std::vector<std::string> words = {"/usr/bin/setpriv",
                                      "--reuid=" + std::to_string(account),
                                      "--regid=" + std::to_string(account),
                                      "--clear-groups",
                                      "--",
                                      "/bin/sh",
                                      "-c",
                                      script};
    std::vector<char*> argv;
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
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// In a shared temporary folder as /tmp is, another account reads none of it, lists none of it
// and puts nothing in it, though it reads a file left beside it with the same umask.
TEST(PrivateFolder, AnotherAccountNeitherReadsNorListsNorWritesIt) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "a second account needs root to take it (setpriv)";
    }
    constexpr uid_t Classmate = 52003;
    const TempFolder top;
    fs::permissions(top.Path(), fs::perms(0755));
    const fs::path shared = top.Path() / "tmp";
    fs::create_directory(shared);
    fs::permissions(shared, fs::perms(01777));
    const mode_t before = ::umask(022);
    const PrivateFolder folder(shared, "snapshot.local-");
    ASSERT_FALSE(folder.Path().empty()) << folder.Error();
    WriteFile(folder.Path() / "copy");
    WriteFile(shared / "beside");
    ::umask(before);

    const std::string inside = (folder.Path() / "copy").string();
    EXPECT_EQ(ShellAs(Classmate, "cat '" + (shared / "beside").string() + "' >/dev/null"), 0);
    EXPECT_NE(ShellAs(Classmate, "cat '" + inside + "' >/dev/null 2>&1"), 0);
    EXPECT_NE(ShellAs(Classmate, "ls '" + folder.Path().string() + "' >/dev/null 2>&1"), 0);
    EXPECT_NE(ShellAs(Classmate, "echo x >'" + inside + "' 2>/dev/null"), 0);
    EXPECT_NE(
        ShellAs(Classmate, "echo x >'" + (folder.Path() / "planted").string() + "' 2>/dev/null"),
        0);
    EXPECT_FALSE(fs::exists(folder.Path() / "planted"));
}
#endif

} // namespace
