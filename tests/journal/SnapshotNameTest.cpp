// SPDX-License-Identifier: GPL-3.0-or-later
// The snapshot's name in a class folder: safe for every file server, and read back unchanged.
#include "journal/SnapshotName.h"

#include <gtest/gtest.h>

// Checks that SnapshotFileName and SnapshotNameParts undo each other. The two parts are joined by
// a plain hyphen, and a hyphen within a part is written as %2D, so there is one place to split.
// Other bytes that could cause trouble become a percent sign and two hex digits, while letters
// outside ASCII stay as they are.
TEST(SnapshotName, IsSafeAndReadsBackAsItWasMade) {
    const struct {
        std::string Computer;
        std::string Account;
        std::string Name;
    } cases[] = {
        {"PC12", "anna", "PC12-anna.trimbola.sqlite3"},
        {"КАБИНЕТ-3", "Аня Петрова", "КАБИНЕТ%2D3-Аня%20Петрова.trimbola.sqlite3"},
        {"pc.school.local", "a-b", "pc%2Eschool%2Elocal-a%2Db.trimbola.sqlite3"},
        {R"(x\/:*?"<>|)", "100%", "x%5C%2F%3A%2A%3F%22%3C%3E%7C-100%25.trimbola.sqlite3"},
        {"", "tab\there", "-tab%09here.trimbola.sqlite3"},
        {"bad\xff", "CON", "bad%FF-CON.trimbola.sqlite3"}, // not UTF-8; a device name in part
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(SnapshotFileName(c.Computer, c.Account), c.Name);
        const auto parts = SnapshotNameParts(c.Name);
        ASSERT_TRUE(parts);
        EXPECT_EQ(parts->Computer, c.Computer);
        EXPECT_EQ(parts->Account, c.Account);
    }
}

TEST(SnapshotName, LongNamesAreCutAtAWholeCharacter) {
    const std::string computer(150, 'c');
    std::string account;
    for (int i = 0; i < 80; ++i) {
        account += "Я";
    }
    const std::string name = SnapshotFileName(computer, account + "-");
    const auto parts = SnapshotNameParts(name);
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->Computer, std::string(MaxPartBytes, 'c'));
    EXPECT_EQ(parts->Account, account.substr(0, MaxPartBytes)); // 50 letters of 2 bytes
    // Two parts of 100 bytes, the hyphen and 17 bytes of suffix make 218, below the 255 that many
    // file systems allow.
    EXPECT_LE(name.size(), 255U);
}

TEST(SnapshotName, OtherFilesAreNoSnapshots) {
    // In turn: no snapshot suffix, two plain hyphens, no hyphen, something after the suffix, an
    // escape cut short, and an escape that is not hex.
    for (const char* name :
         {"journal.sqlite3", "a-b-c.trimbola.sqlite3", "ab.trimbola.sqlite3",
          "a-b.trimbola.sqlite3.Xy12Ab", "a-%4.trimbola.sqlite3", "a-%zz.trimbola.sqlite3"}) {
        EXPECT_FALSE(SnapshotNameParts(name)) << name;
    }
}
