// SPDX-License-Identifier: GPL-3.0-or-later
// The class folder's removal requests: what a request file says, and that one this account
// could have written itself is never acted on (natively, and through the owner SIDs and the
// effective rights under Wine).
#include "platform/RemovalRequests.h"
#include "platform/FileOwner.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

TEST(RemovalRequests, ReadBackAsWrittenAndAnythingElseRefused) {
    const auto read = ParseRemovalRequest("a.trimbola-removal",
                                          RemovalRequestText("Аня Петрова", 1'767'523'200'000));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Id, "a.trimbola-removal");
    EXPECT_EQ(read->Player, "Аня Петрова");
    EXPECT_EQ(read->BeforeUtcMs, 1'767'523'200'000);
    EXPECT_TRUE(ParseRemovalRequest("b", "Trimbola removal 1\r\nplayer: Аня\r\nbefore: 5\r\n"));
    for (const char* text :
         {"", "Trimbola removal 2\nplayer: Аня\nbefore: 5\n", "Trimbola removal 1\nbefore: 5\n",
          "Trimbola removal 1\nplayer: Аня\n", "Trimbola removal 1\nplayer: Аня\nbefore: 5x\n",
          "Trimbola removal 1\nplayer: \nbefore: 5\n"}) {
        EXPECT_FALSE(ParseRemovalRequest("c", text)) << text;
    }
}

TEST(RemovalRequests, NoneCountWhereThisAccountOwnsOrMayWriteThem) {
    const TempFolder folder;
    EXPECT_EQ(FindTrustedRequests(folder.Path()).Refusal, ""); // no folder of requests
    fs::create_directories(folder.Path() / RemovalsFolder);
    std::ofstream(folder.Path() / RemovalsFolder / "r.trimbola-removal", std::ios::binary)
        << RemovalRequestText("Аня", 5);
    const TrustedRequests found = FindTrustedRequests(folder.Path());
    EXPECT_TRUE(found.Requests.empty());
    EXPECT_NE(found.Refusal, "");
    const FileFacts facts = LookAt(folder.Path() / RemovalsFolder);
    EXPECT_TRUE(facts.Directory);
    EXPECT_FALSE(facts.Link);
    EXPECT_EQ(facts.Owner, RunningAccount());
    EXPECT_NE(RunningAccount(), "");
    EXPECT_TRUE(MayWrite(folder.Path() / RemovalsFolder));
}
