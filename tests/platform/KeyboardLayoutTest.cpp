// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/KeyboardLayout.h"
#include "tests/ui/CaseName.h"

#include <gtest/gtest.h>

namespace {

struct GroupCase {
    const char* Name;
    const char* Layouts;
    const char* LayoutId;
    std::optional<int> Group;
};

class XkbGroupTest : public testing::TestWithParam<GroupCase> {};

TEST_P(XkbGroupTest, FindsTheGroupOfTheLayout) {
    EXPECT_EQ(XkbGroupForLayout(GetParam().Layouts, GetParam().LayoutId), GetParam().Group);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, XkbGroupTest,
    testing::Values(GroupCase{"UsFirst", "us,ru", "00000409", 0},
                    GroupCase{"RuSecond", "us,ru", "00000419", 1},
                    GroupCase{"UsSecond", "ru,us", "00000409", 1},
                    GroupCase{"FourthGroup", "de,fr,gb,ru", "00000419", 3},
                    GroupCase{"BeyondFour", "de,fr,gb,us,ru", "00000419", std::nullopt},
                    GroupCase{"NoUs", "de", "00000409", std::nullopt},
                    GroupCase{"NoRu", "us", "00000419", std::nullopt},
                    GroupCase{"OnlySimilar", "rus,usa", "00000409", std::nullopt},
                    GroupCase{"NoneConfigured", "", "00000409", std::nullopt},
                    GroupCase{"OtherId", "us,ru", "00000407", std::nullopt},
                    GroupCase{"EmptyEntry", "us,,ru", "00000419", 2}),
    CaseName());

} // namespace
