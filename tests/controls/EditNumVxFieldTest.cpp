// SPDX-License-Identifier: GPL-3.0-or-later
#include "FieldFixture.h"

#include <QPalette>
#include <QSignalSpy>

namespace {

using FieldStateTest = FieldTest;

// This plain TEST runs without the fixture: the field has no parent, is never shown and takes no
// focus, so what is checked here is set by the constructor alone. A MinValue equal to MaxValue, as
// in the two zeros, means that no range is in force.
TEST(FieldCreationTest, StartsWithTheDesignDefaults) {
    const TEditNumVx field;
    EXPECT_EQ(field.Edit()->text(), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(field.Value(), 0);
    EXPECT_EQ(field.Precision(), 0);
    // The designed 22 and 60 pixels at 120 pixels per inch, held at 96.
    EXPECT_EQ(field.KeyWidth(), 18);
    EXPECT_DOUBLE_EQ(field.MaxValue(), 0);
    EXPECT_DOUBLE_EQ(field.MinValue(), 0);
    EXPECT_TRUE(field.AutoSize());
    EXPECT_TRUE(field.Enabled());
    EXPECT_EQ(field.Filter(), fltNatural);
    EXPECT_DOUBLE_EQ(field.Step(), 1.0);
    // The expected colour is asked of the application's palette for this very edit, so the check
    // holds under any style or colour scheme.
    EXPECT_EQ(field.Color(), QApplication::palette(field.Edit()).color(QPalette::Base));
    // The conversion from 120 to 96 pixels per inch gives 60 * 96 / 120 = 48 here, and 22 * 96 /
    // 120 = 17.6, held as 18, for the key width above.
    EXPECT_EQ(field.width(), 48);
    EXPECT_EQ(field.Edit()->parentWidget(), &field);
    EXPECT_EQ(field.UpDown()->parentWidget(), &field);
}

TEST(FieldCreationTest, DesignerPropertiesReachTheField) {
    TEditNumVx field;
    // What a form compiled from a designer file does with the field's properties.
    field.setProperty("Precision", 1);
    // The order matters: Precision only shapes text written after it, so it has to be set before
    // Value for "20" to come out as "20.0".
    field.setProperty("MaxValue", 99.0);
    field.setProperty("MinValue", 1.0);
    field.setProperty("Value", 20.0);
    field.setProperty("Step", 0.5);
    field.setProperty("KeyWidth", 20);
    field.setProperty("AutoSize", false);
    field.setProperty("Color", QColor(Qt::yellow));
    EXPECT_EQ(field.Edit()->text(), QStringLiteral("20.0"));
    EXPECT_DOUBLE_EQ(field.property("Value").toDouble(), 20);
    EXPECT_DOUBLE_EQ(field.Step(), 0.5);
    EXPECT_EQ(field.KeyWidth(), 20);
    EXPECT_FALSE(field.AutoSize());
    EXPECT_EQ(field.Color(), QColor(Qt::yellow));
    field.Edit()->setText(QStringLiteral("+"));
    // A read through the property gives NaN for text that is no number, where a direct call of
    // Value() throws an AppError.
    EXPECT_TRUE(std::isnan(field.property("Value").toDouble()));
}

// The receiver reads the text at the moment it is called, and by then it is "0" both times. A
// handler of OnChange therefore has to expect two calls for one emptying, but doesn't meet the
// empty text.
TEST_F(FieldStateTest, EmptiedTextBecomesZeroWithTwoChanges) {
    QStringList changes;
    QObject::connect(Field, &TEditNumVx::OnChange, [&] { changes << Edit()->text(); });
    SetText(QStringLiteral("12"));
    changes.clear();
    Edit()->selectAll();
    Press(Qt::Key_Backspace);
    EXPECT_EQ(Edit()->text(), QStringLiteral("0"));
    EXPECT_EQ(changes, (QStringList{"0", "0"}));

    changes.clear();
    Edit()->clear();
    EXPECT_EQ(Edit()->text(), QStringLiteral("0"));
    EXPECT_EQ(changes.size(), 2);

    changes.clear();
    // The caret stands behind the "0", so the typed digit makes "05": a leading zero stays until a
    // value is written, as SetValue(7) does next.
    Type(QStringLiteral("5"));
    Field->SetValue(7);
    Field->SetValue(7); // same text: no change
    EXPECT_EQ(changes, (QStringList{"05", "7"}));
}

TEST_F(FieldStateTest, ClickInTheEditReported) {
    QSignalSpy clicks(Field, &TEditNumVx::OnClick);
    QTest::mouseClick(Edit(), Qt::LeftButton);
    QTest::mouseClick(Edit(), Qt::RightButton);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(FieldStateTest, FocusGoesToTheInnerEdit) {
    Other->setFocus();
    EXPECT_FALSE(Field->Focused());
    Field->SetFocus();
    EXPECT_TRUE(Field->Focused());
    EXPECT_TRUE(Edit()->hasFocus());
    Other->setFocus();
    Field->setFocus(); // the widget's own focus call lands in the edit as well
    EXPECT_TRUE(Edit()->hasFocus());
}

TEST_F(FieldStateTest, EnterAndExitFollowTheFocus) {
    Other->setFocus();
    QSignalSpy enters(Field, &TEditNumVx::OnEnter);
    QSignalSpy exits(Field, &TEditNumVx::OnExit);
    // The spies are created after the focus has moved to Other, so the fixture's own focusing
    // isn't counted. SetFocus on a field that already has the focus must add no second OnEnter.
    QTest::mouseClick(Edit(), Qt::LeftButton);
    Field->SetFocus();
    EXPECT_EQ(enters.count(), 1);
    EXPECT_EQ(exits.count(), 0);
    QTest::keyClick(Edit(), Qt::Key_Tab);
    EXPECT_TRUE(Other->hasFocus());
    EXPECT_EQ(exits.count(), 1);
    QTest::keyClick(Other, Qt::Key_Backtab);
    EXPECT_TRUE(Field->Focused());
    EXPECT_EQ(enters.count(), 2);
}

TEST_F(FieldStateTest, DestroyingTheFocusedFieldRunsNoHandler) {
    ASSERT_TRUE(Edit()->hasFocus());
    int handlers = 0;
    // The window outlives the field, so these receivers stay whole throughout.
    for (const auto signal : {&TEditNumVx::OnExit, &TEditNumVx::OnChange, &TEditNumVx::OnClick}) {
        QObject::connect(Field, signal, &Window, [&] { ++handlers; });
    }
    delete Field;
    // Deleting a child takes it out of its parent's list, so Window won't delete it again. The
    // pointer is cleared because Edit() goes through it; from here on the test may use only Other
    // and Window.
    Field = nullptr;
    EXPECT_EQ(handlers, 0);
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
    // The window goes on taking the focus and keys.
    Other->setFocus();
    QTest::keyClicks(Other, QStringLiteral("7"));
    EXPECT_EQ(Other->text(), QStringLiteral("7"));
}

TEST_F(FieldStateTest, ColorPaintsTheEdit) {
    Field->SetColor(QColor(255, 0, 0));
    EXPECT_EQ(Field->Color(), QColor(255, 0, 0));
    EXPECT_EQ(Edit()->palette().color(QPalette::Base), QColor(255, 0, 0));
    // The disabled colour group is checked as well, because a palette holds its colours per group
    // and a disabled edit would otherwise change colour.
    EXPECT_EQ(Edit()->palette().color(QPalette::Disabled, QPalette::Base), QColor(255, 0, 0));
}

} // namespace
