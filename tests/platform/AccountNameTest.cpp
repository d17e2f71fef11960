// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/AccountName.h"

#include <gtest/gtest.h>

TEST(AccountName, TheFullNameIsTheFirstPartOfThePasswdNameField) {
    const struct {
        const char* Gecos;
        const char* Login;
        const char* Expected;
    } cases[] = {
        {"Мария Петрова,,,", "masha", "Мария Петрова"},
        {"Anna Schmidt,Room 12,555-1234,,anna@example.org", "anna", "Anna Schmidt"},
        {"& Miller", "tom", "Tom Miller"},
        {"", "root", ""},
        {",,,", "guest", ""},
        {"&", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FullNameFromGecos(c.Gecos, c.Login), c.Expected) << c.Gecos;
    }
}

// The run's player falls back on the account, which always has a name.
TEST(AccountName, TheAccountAlwaysHasAName) {
    EXPECT_FALSE(AccountName().empty());
    EXPECT_EQ(PlayerOfRun(std::nullopt, ""), AccountName());
    EXPECT_EQ(PlayerOfRun(std::nullopt, "Маша"), "Маша");
    EXPECT_EQ(PlayerOfRun("Аня", "Маша"), "Аня");
    EXPECT_EQ(PlayerOfRun("Аня", ""), "Аня");
}

// A run is told by its computer, which every system here names.
TEST(AccountName, TheComputerHasAName) {
    const std::string name = ComputerName();
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name.find('\0'), std::string::npos);
}
