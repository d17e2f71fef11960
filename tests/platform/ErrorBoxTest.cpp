// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ErrorBox.h"
#include "tests/ui/CaseName.h"
#include "tests/ui/ModalBoxes.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Checks how an error message is worded, shown in a box and caught around a handler. The text gets
// a closing full stop depending on its last character, and the box shows the result. The guard
// turns an exception into such a box, or passes the message to a report function when it is given
// one. ModalBoxes keeps what was shown, so the tests can count the boxes and read them.
struct FullStopCase {
    const char* Name;
    const char* Message;
    const char* Shown;
};

class FullStopTest : public testing::TestWithParam<FullStopCase> {};

TEST_P(FullStopTest, FullStopOnlyAfterACharacterAboveIt) {
    EXPECT_EQ(ErrorBoxText(QString::fromUtf8(GetParam().Message)),
              QString::fromUtf8(GetParam().Shown));
}

// The last character is compared by its code with the full stop, 0x2E. The quote (0x27) and the
// dash (0x2D) lie below it and add nothing, the slash (0x2F) lies just above and gets one, and an
// empty message stays empty.
INSTANTIATE_TEST_SUITE_P(Messages, FullStopTest,
                         testing::Values(FullStopCase{"Quote", "Failed to set data for 'Prise'",
                                                      "Failed to set data for 'Prise'"},
                                         FullStopCase{"Letter",
                                                      "'x' is not a valid floating point value",
                                                      "'x' is not a valid floating point value."},
                                         FullStopCase{"FullStop", "Done.", "Done."},
                                         FullStopCase{"Dash", "Wait -", "Wait -"},
                                         FullStopCase{"Slash", "Stop/", "Stop/."},
                                         FullStopCase{"Cyrillic", "Ошибка", "Ошибка."},
                                         FullStopCase{"Empty", "", ""}),
                         CaseName());

TEST(ErrorBox, IsCriticalWithTheApplicationTitleAndOneButton) {
    const ModalBoxes boxes;
    ShowErrorBox(QStringLiteral("Failed to get data for 'Delay'"));
    // Stops the test here if there is no box, since the lines below index the first one.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].Title, QStringLiteral("Тримбола на ..."));
    EXPECT_EQ(boxes.Boxes()[0].Text, QStringLiteral("Failed to get data for 'Delay'"));
    EXPECT_EQ(boxes.Boxes()[0].Icon, QMessageBox::Critical);
    EXPECT_EQ(boxes.Boxes()[0].Buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

TEST(ErrorBox, GuardShowsTheErrorAndSkipsTheRestOfTheHandler) {
    const ModalBoxes boxes;
    bool before = false;
    bool after = false;
    RunGuarded([&] {
        before = true;
        // The throw leaves the handler at once, so after stays false, while the guard itself
        // returns and lets the test go on.
        throw AppError("Failed to set data for 'Delay'");
        after = true;
    });
    RunGuarded([] { throw std::runtime_error("something else"); });
    EXPECT_TRUE(before);
    EXPECT_FALSE(after);
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].Text, QStringLiteral("Failed to set data for 'Delay'"));
    // This message ends in a letter and so gains a full stop; the one before ends in a quote and
    // does not.
    EXPECT_EQ(boxes.Boxes()[1].Text, QStringLiteral("something else."));
}

TEST(ErrorBox, GuardWithItsOwnReportShowsNoBox) {
    const ModalBoxes boxes;
    QStringList reported;
    const auto report = [&](const QString& message) { reported << message; };
    EXPECT_FALSE(
        RunGuarded([] { throw AppError("'+' is not a valid floating point value"); }, report));
    // An int carries no message, so the report gets a fixed text instead.
    EXPECT_FALSE(RunGuarded([] { throw 7; }, report));
    EXPECT_TRUE(RunGuarded([] {}, report));
    // The report gets the bare message: both texts end in a letter, yet neither has a full stop
    // added.
    EXPECT_EQ(reported, (QStringList{QStringLiteral("'+' is not a valid floating point value"),
                                     QStringLiteral("Unknown error")}));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(ErrorBox, GuardStaysQuietWhenNothingFails) {
    const ModalBoxes boxes;
    int runs = 0;
    RunGuarded([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(boxes.Boxes().empty());
}

} // namespace
