// SPDX-License-Identifier: GPL-3.0-or-later
// The facts' dense table, the trainer's limit and the ISO weeks the diary counts by.
#include "diary/facts/Facts.h"
#include "diary/facts/IsoWeek.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Pins the arithmetic the diary's counts rest on: the numbering of facts, the trainer's limit, a
// fact's text and ISO weeks. Conversions are checked in both directions, from index to fact and
// back and from week text to Monday and back, so a change on one side alone shows up. Additions
// take operands from 0 to 19, and subtractions do not go below zero.
TEST(FactTable, EveryFactHasItsOwnPlaceInListOrder) {
    int additions = 0;
    for (int index = 0; index < FactCount; ++index) {
        const Exercise fact = FactAt(index);
        ASSERT_TRUE(IsFact(fact)) << index;
        EXPECT_EQ(FactIndex(fact), index);
        additions += fact.Addition ? 1 : 0;
        if (index > 0 && fact.Addition == FactAt(index - 1).Addition) {
            EXPECT_LT(FactAt(index - 1), fact) << index; // first operand, then second
        }
    }
    EXPECT_EQ(additions, 400);
    EXPECT_EQ(FactCount - additions, 210);
    EXPECT_FALSE(IsFact({3, 4, false}));
    EXPECT_FALSE(IsFact({20, 0, true}));
}

TEST(FactTable, FactsTheTrainerAsksAtItsLimit) {
    // The limit applies to the result. Of the 400 additions 171 have sums from 21 to 38, which
    // leaves 229; the 210 subtractions stay at 19 or below, so 229 + 210 = 439.
    EXPECT_EQ(FactsAtLimit(20), 439);
    EXPECT_EQ(FactsAtLimit(0), 1 + 20); // 0 + 0 and every n - n
    EXPECT_EQ(FactsAtLimit(38), FactCount);
    EXPECT_TRUE(AskedAtLimit({12, 8, true}, 20));
    EXPECT_FALSE(AskedAtLimit({12, 9, true}, 20));
    EXPECT_FALSE(AskedAtLimit({19, 0, false}, 10));
}

TEST(FactTable, WrittenWithItsResult) {
    EXPECT_EQ(FactText({7, 5, true}), "7 + 5 = 12");
    EXPECT_EQ(FactText({12, 5, false}), "12 - 5 = 7");
}

TEST(IsoWeeks, ParsedNumberedAndRefused) {
    struct Case {
        const char* Text = "";
        std::optional<LocalDay> Monday;
    };
    // An ISO week belongs to the year that holds its Thursday, so 2025-W01 starts in December
    // 2024. 2027 has just 52 weeks, so its W53 is refused although 2026 has one.
    const Case cases[] = {
        {"2027-W01", LocalDay{2027, 1, 4}},
        {"2026-W53", LocalDay{2026, 12, 28}},
        {"2021-W01", LocalDay{2021, 1, 4}},
        {"2020-W53", LocalDay{2020, 12, 28}},
        {"2025-W01", LocalDay{2024, 12, 30}},
        {"2027-W53", std::nullopt},
        {"2027-W00", std::nullopt},
        {"2027-W54", std::nullopt},
        {"2027-W1", std::nullopt},
        {"2027W01", std::nullopt},
        {"2027-w01", std::nullopt},
        {"+027-W01", std::nullopt},
        {"2027-W01 ", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<IsoWeek> week = ParseIsoWeek(c.Text);
        EXPECT_EQ(week.has_value(), c.Monday.has_value()) << c.Text;
        // A failed EXPECT above does not stop the case, so both optionals are tested before they
        // are read.
        if (week && c.Monday) {
            EXPECT_EQ(MondayOfWeek(*week), c.Monday) << c.Text;
            EXPECT_EQ(IsoWeekText(*week), c.Text);
            EXPECT_EQ(IsoWeekOf(*c.Monday), *week) << c.Text;
        }
    }
    EXPECT_EQ(IsoWeekOf({2027, 1, 3}), (IsoWeek{2026, 53})); // a Sunday
    EXPECT_EQ(MondayOf({2027, 1, 10}), (LocalDay{2027, 1, 4}));
}

} // namespace
