// SPDX-License-Identifier: GPL-3.0-or-later
#include "FieldFixture.h"

#include <QFont>

namespace {

using LayoutTest = FieldTest;

// The three layout rules: heights agree, the buttons fill the height at the right edge and the
// edit takes the rest of the width.
void ExpectLaidOut(const TEditNumVx& field) {
    const QRect buttons = field.UpDown()->geometry();
    EXPECT_EQ(buttons.top(), 0);
    EXPECT_EQ(buttons.height(), field.height());
    // QRect::right() is left + width - 1. With the default widths, 48 and 18, the buttons start at
    // 30 and end at 47.
    EXPECT_EQ(buttons.right(), field.width() - 1);
    EXPECT_EQ(buttons.width(), field.KeyWidth());
    EXPECT_EQ(field.Edit()->geometry(),
              QRect(0, 0, field.width() - buttons.width(), field.height()));
}

TEST_F(LayoutTest, CreatedLaidOutWithTheEditsOwnHeight) {
    ExpectLaidOut(*Field);
    EXPECT_EQ(Field->height(), Edit()->sizeHint().height());
    // The sum is compared so that an odd height loses no pixel when it is shared between the two
    // buttons.
    EXPECT_EQ(Field->UpDown()->UpButton()->height() + Field->UpDown()->DownButton()->height(),
              Field->height());
}

TEST_F(LayoutTest, KeyWidthBetweenFiveAndTheEditsWidth) {
    struct Case {
        int Width;
        bool Accepted;
    };
    // With the defaults this is 48 - 18 = 30, so 30 is the widest accepted key width and 31 is
    // refused.
    const int editWidth = TEditNumVx::DefaultWidth - TEditNumVx::DefaultKeyWidth;
    const Case cases[] = {
        {3, false}, {4, false}, {5, true}, {editWidth + 1, false}, {editWidth, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Width);
        // The upper limit depends on how wide the edit is at that moment, so each case starts from
        // the default widths again; after an accepted 5 the edit would be 43 wide and 31 would
        // fit.
        Field->resize(TEditNumVx::DefaultWidth, Field->height());
        Field->SetKeyWidth(TEditNumVx::DefaultKeyWidth);
        Field->SetKeyWidth(c.Width);
        EXPECT_EQ(Field->KeyWidth(), c.Accepted ? c.Width : TEditNumVx::DefaultKeyWidth);
        ExpectLaidOut(*Field);
    }
}

TEST_F(LayoutTest, ResizingKeepsTheButtonsAtTheRightEdge) {
    Field->resize(120, 50);
    EXPECT_EQ(Field->width(), 120);
    EXPECT_EQ(Field->height(), Edit()->sizeHint().height()); // AutoSize keeps the edit's height
    ExpectLaidOut(*Field);
}

TEST_F(LayoutTest, WithoutAutoSizeTheEditTakesTheFieldsHeight) {
    Field->SetAutoSize(false);
    Field->resize(80, 50);
    EXPECT_EQ(Field->height(), 50);
    ExpectLaidOut(*Field);
    // Switching AutoSize on fits the height at once, without waiting for another resize.
    Field->SetAutoSize(true);
    EXPECT_EQ(Field->height(), Edit()->sizeHint().height());
    ExpectLaidOut(*Field);
}

TEST_F(LayoutTest, FontReachesTheEditAndTheHeightFollows) {
    const int before = Field->height();
    QFont font = Field->Font();
    // Three times the size makes the height differ clearly, whatever font the platform starts
    // with.
    font.setPointSize(font.pointSize() * 3);
    Field->SetFont(font);
    EXPECT_EQ(Edit()->font(), font);
    EXPECT_EQ(Field->Font(), font);
    EXPECT_GT(Field->height(), before);
    EXPECT_EQ(Field->height(), Edit()->sizeHint().height());
    ExpectLaidOut(*Field);
}

} // namespace
