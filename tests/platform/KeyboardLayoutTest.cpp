// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/KeyboardLayout.h"
#include "tests/ui/CaseName.h"

#include <gtest/gtest.h>

namespace {

// Looks up a layout's name in a comma-separated list and expects its position counted from zero,
// or nullopt if the name is not there or comes after the fourth place.
struct GroupCase {
    const char* Name;
    const char* Layouts;
    const char* X11Layout;
    std::optional<int> Group;
};

class XkbGroupTest : public testing::TestWithParam<GroupCase> {};

TEST_P(XkbGroupTest, FindsTheGroupOfTheLayout) {
    EXPECT_EQ(XkbGroupForLayout(GetParam().Layouts, GetParam().X11Layout), GetParam().Group);
}

// Only whole entries match, so "us" is not found in "rus,usa". An empty entry keeps its place: in
// "us,,ru" the group of "ru" is 2.
INSTANTIATE_TEST_SUITE_P(
    Layouts, XkbGroupTest,
    testing::Values(GroupCase{"UsFirst", "us,ru", "us", 0}, GroupCase{"RuSecond", "us,ru", "ru", 1},
                    GroupCase{"UsSecond", "ru,us", "us", 1},
                    GroupCase{"FourthGroup", "de,fr,gb,ru", "ru", 3},
                    GroupCase{"BeyondFour", "de,fr,gb,us,ru", "ru", std::nullopt},
                    GroupCase{"NoUs", "de", "us", std::nullopt},
                    GroupCase{"NoRu", "us", "ru", std::nullopt},
                    GroupCase{"OnlySimilar", "rus,usa", "us", std::nullopt},
                    GroupCase{"NoneConfigured", "", "us", std::nullopt},
                    GroupCase{"OtherId", "us,ru", "de", std::nullopt},
                    GroupCase{"EmptyEntry", "us,,ru", "ru", 2}),
    CaseName());

} // namespace
