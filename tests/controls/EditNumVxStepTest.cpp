// SPDX-License-Identifier: GPL-3.0-or-later
#include "FieldFixture.h"

#include <QMessageBox>
#include <QSignalSpy>
#include <QTimer>

namespace {

using StepTest = FieldTest;

// Reading clamps 55 to 40 without touching the text. A step starts from that clamped value: Up
// gives 41, which is written back as 40, and Down then gives 39. The text "-3" gets in although
// the filter takes no minus, because SetText doesn't type it.
TEST_F(StepTest, ReadingClampsIntoTheRangeButLeavesTheText) {
    Field->SetMinValue(1);
    Field->SetMaxValue(40);
    SetText(QStringLiteral("55"));
    EXPECT_DOUBLE_EQ(Field->Value(), 40);
    EXPECT_EQ(Edit()->text(), QStringLiteral("55"));
    Press(Qt::Key_Up);
    EXPECT_EQ(Edit()->text(), QStringLiteral("40"));
    Press(Qt::Key_Down);
    EXPECT_EQ(Edit()->text(), QStringLiteral("39"));
    SetText(QStringLiteral("-3"));
    EXPECT_DOUBLE_EQ(Field->Value(), 1);
}

// A range counts only when MaxValue is greater than MinValue; equal or reversed limits leave
// reading, writing and stepping unbounded.
TEST_F(StepTest, NoClampingWithoutARange) {
    const std::pair<double, double> ranges[] = {{0, 0}, {5, 5}, {10, 1}};
    Field->SetFilter(fltInteger);
    for (const auto& [min, max] : ranges) {
        SCOPED_TRACE(testing::Message() << min << ".." << max);
        Field->SetMaxValue(max);
        Field->SetMinValue(min);
        // The text is put in after both limits are set, because a range can exist for a moment
        // between the two calls: for 5..5, setting the maximum first gives 0..5, which would pull
        // the text in.
        SetText(QStringLiteral("55"));
        EXPECT_DOUBLE_EQ(Field->Value(), 55);
        Field->SetValue(-3);
        EXPECT_EQ(Edit()->text(), QStringLiteral("-3"));
        Press(Qt::Key_Down);
        EXPECT_EQ(Edit()->text(), QStringLiteral("-4"));
        Field->SetMaxValue(0);
        Field->SetMinValue(0);
    }
}

TEST_F(StepTest, WritingClampsIntoTheRange) {
    // MinValue is still 0, so this single call puts the range 0..99 in force.
    Field->SetMaxValue(99);
    Field->SetValue(150);
    EXPECT_EQ(Edit()->text(), QStringLiteral("99"));
    Field->SetValue(-1);
    EXPECT_EQ(Edit()->text(), QStringLiteral("0"));
}

TEST_F(StepTest, NewRangeLimitsPullTheTextIn) {
    SetText(QStringLiteral("55"));
    Field->SetMaxValue(40);
    EXPECT_EQ(Edit()->text(), QStringLiteral("40"));
    Field->SetMinValue(45); // above MaxValue: no range, nothing written
    EXPECT_EQ(Edit()->text(), QStringLiteral("40"));
    Field->SetMinValue(10);
    // The 5 is put in below the minimum of 10 and stays, since only a write or a new limit
    // corrects the text. The next limit, 8, makes the range 8..40 and pulls 5 up to 8; lowering
    // the maximum to 20 leaves 8 alone.
    SetText(QStringLiteral("5"));
    Field->SetMinValue(8);
    EXPECT_EQ(Edit()->text(), QStringLiteral("8"));
    Field->SetMaxValue(20);
    EXPECT_EQ(Edit()->text(), QStringLiteral("8"));
}

// No range is set here, so the filter alone stops the value at 0: a step doesn't produce a minus
// sign that the user couldn't type.
TEST_F(StepTest, DownBelowZeroOnlyWhereMinusCanBeTyped) {
    struct Case {
        TFilter Filter;
        const char* Expected;
    };
    const Case cases[] = {
        {fltNatural, "0"}, {fltInteger, "-1"}, {fltPositivReal, "0"}, {fltReal, "-1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.Filter));
        Field->SetFilter(c.Filter);
        Field->SetValue(0);
        Press(Qt::Key_Down);
        EXPECT_EQ(Edit()->text(), QString::fromLatin1(c.Expected));
    }
}

TEST_F(StepTest, PrecisionAndStepShapeTheWrittenText) {
    Field->SetValue(20);
    EXPECT_EQ(Edit()->text(), QStringLiteral("20"));
    Field->SetPrecision(2);
    EXPECT_EQ(Edit()->text(), QStringLiteral("20")); // stored only
    Field->SetValue(2.5);
    EXPECT_EQ(Edit()->text(), QStringLiteral("2,50"));
    Field->SetStep(0.25);
    Press(Qt::Key_Up);
    EXPECT_EQ(Edit()->text(), QStringLiteral("2,75"));
    // The field looks up the default locale each time it writes, so the change takes effect with
    // the next SetValue, without rebuilding the field.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    Field->SetValue(2.5);
    EXPECT_EQ(Edit()->text(), QStringLiteral("2.50"));
}

TEST_F(StepTest, StepPutsTheCaretBackWhereTheSelectionStarted) {
    SetText(QStringLiteral("129"), 1);
    Press(Qt::Key_Up);
    EXPECT_EQ(Edit()->text(), QStringLiteral("130"));
    EXPECT_EQ(Edit()->cursorPosition(), 1);
    // The negative length selects backwards from 2 to 0, so the selection starts at 0. That is
    // where the caret must stand after the step, with nothing selected.
    Edit()->setSelection(2, -2);
    Press(Qt::Key_Down);
    EXPECT_EQ(Edit()->text(), QStringLiteral("129"));
    EXPECT_FALSE(Edit()->hasSelectedText());
    EXPECT_EQ(Edit()->cursorPosition(), 0);
}

// A button press does three things: it steps the value, brings the focus to the edit and reports
// OnClick. Down counts as a click just like Up, hence three reports for three presses.
TEST_F(StepTest, ButtonsStepFocusTheEditAndReportAClick) {
    Other->setFocus();
    QSignalSpy clicks(Field, &TEditNumVx::OnClick);
    QTest::mouseClick(Field->UpDown()->UpButton(), Qt::LeftButton);
    EXPECT_EQ(Edit()->text(), QStringLiteral("1"));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(Field->Focused());
    QTest::mouseClick(Field->UpDown()->UpButton(), Qt::LeftButton);
    QTest::mouseClick(Field->UpDown()->DownButton(), Qt::LeftButton);
    EXPECT_EQ(Edit()->text(), QStringLiteral("1"));
    EXPECT_EQ(clicks.count(), 3);
}

TEST_F(StepTest, ButtonsKeepSteppingPastAnyCount) {
    Field->SetFilter(fltInteger);
    // 32800 is past 32767, the largest signed 16-bit number, so a position counted in such an
    // integer would stop or wrap before the loop ends.
    for (int i = 0; i < 32800; ++i) {
        Field->UpDown()->UpButton()->click();
    }
    EXPECT_EQ(Edit()->text(), QStringLiteral("32800"));
}

TEST_F(StepTest, ArrowKeysWithoutShiftStepAndAreConsumed) {
    std::vector<int> keys;
    QObject::connect(Field, &TEditNumVx::OnKeyDown, [&](int& key, Qt::KeyboardModifiers) {
        // QTest sends the modifier keys as presses of their own, which would add entries to the
        // list.
        if (key != Qt::Key_Shift && key != Qt::Key_Control) {
            keys.push_back(key);
        }
    });
    QSignalSpy clicks(Field, &TEditNumVx::OnClick);
    Press(Qt::Key_Up);
    Press(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(Edit()->text(), QStringLiteral("2"));
    Press(Qt::Key_Up, Qt::ShiftModifier);
    Press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Edit()->text(), QStringLiteral("2"));
    Press(Qt::Key_Down);
    EXPECT_EQ(Edit()->text(), QStringLiteral("1"));
    Press(Qt::Key_Left);
    // A key the field has used for a step reaches OnKeyDown as 0: Up, Ctrl+Up and the later plain
    // Down. With Shift the arrows keep their codes and don't step, which leaves them to the edit
    // for selecting. The three steps are also the three clicks counted below.
    EXPECT_EQ(keys, (std::vector<int>{0, 0, Qt::Key_Up, Qt::Key_Down, 0, Qt::Key_Left}));
    EXPECT_EQ(clicks.count(), 3);
}

TEST_F(StepTest, KeyConsumedByOnKeyDownIsNotHandledByTheEdit) {
    QObject::connect(Field, &TEditNumVx::OnKeyDown, [](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Home) {
            // The key is passed by reference, and setting it to 0 tells the field to drop it. The
            // caret therefore stays at 2 after Home, while the untouched Left still moves it to 1.
            key = 0;
        }
    });
    SetText(QStringLiteral("12"));
    Press(Qt::Key_Home);
    EXPECT_EQ(Edit()->cursorPosition(), 2);
    Press(Qt::Key_Left);
    EXPECT_EQ(Edit()->cursorPosition(), 1);
}

TEST_F(StepTest, TextThatIsNoNumberRaisesTheConversionError) {
    struct Case {
        const char* Text;
        bool Valid;
    };
    const Case cases[] = {{"+", false}, {"++5", false}, {"5+", false},   {"+5", true},
                          {"-5", true}, {",5", true},   {"1 000", false}};
    Field->SetFilter(fltReal);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        // setText goes round the typing filter, which is how texts such as "5+" or "1 000" get in
        // at all.
        Edit()->setText(QString::fromLatin1(c.Text));
        if (c.Valid) {
            EXPECT_NO_THROW(Field->Value());
            continue;
        }
        try {
            Field->Value();
            // Reached only when Value() returns without throwing; an exception of another type
            // would pass this handler and fail the test as well.
            ADD_FAILURE() << "no error";
        } catch (const AppError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "'" + std::string(c.Text) + "' is not a valid floating point value");
        }
    }
}

TEST_F(StepTest, FailedStepDoesNothingFurther) {
    // A lone "+" typed over the selected text.
    Edit()->selectAll();
    Type(QStringLiteral("+"));
    ASSERT_EQ(Edit()->text(), QStringLiteral("+"));
    // The focus is moved away first, so that the failed click below can be seen not to bring it
    // back to the edit.
    Other->setFocus();
    QSignalSpy errors(Field, &TEditNumVx::OnError);
    QSignalSpy clicks(Field, &TEditNumVx::OnClick);
    int keyDowns = 0;
    QObject::connect(Field, &TEditNumVx::OnKeyDown,
                     [&](int&, Qt::KeyboardModifiers) { ++keyDowns; });

    QTest::mouseClick(Field->UpDown()->UpButton(), Qt::LeftButton);
    EXPECT_TRUE(Other->hasFocus());
    // The button must not stay pressed when the step behind its click fails.
    EXPECT_FALSE(Field->UpDown()->UpButton()->isDown());
    Wheel(Edit(), {0, 120});
    Press(Qt::Key_Up);
    Press(Qt::Key_Down);
    EXPECT_EQ(Edit()->text(), QStringLiteral("+"));
    EXPECT_EQ(clicks.count(), 0);
    // A failed arrow key stops before OnKeyDown is raised, so the receiver sees neither Up nor
    // Down.
    EXPECT_EQ(keyDowns, 0);
    // One error for each attempt: the button, the wheel, Up and Down.
    ASSERT_EQ(errors.count(), 4);
    EXPECT_EQ(errors.at(0).at(0).toString(),
              QStringLiteral("'+' is not a valid floating point value"));

    Press(Qt::Key_Left); // other keys still reach OnKeyDown
    EXPECT_EQ(keyDowns, 1);
}

TEST_F(StepTest, WithoutAnErrorReceiverTheStandardErrorBoxShowsTheFailure) {
    SetText(QStringLiteral("++5"));
    QString shown;
    // The box runs its own event loop, so Press below doesn't return until the box is closed. The
    // closing code has to be queued beforehand; it waits for the box, takes its text and accepts
    // it.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }));
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->text();
        box->accept();
    });
    Press(Qt::Key_Up);
    // The box ends the message with a full stop, which the text passed to OnError doesn't have.
    EXPECT_EQ(shown, QStringLiteral("'++5' is not a valid floating point value."));
    EXPECT_EQ(Edit()->text(), QStringLiteral("++5"));
}

TEST_F(StepTest, EachWheelMessageStepsOnceByTheSignOfItsDelta) {
    struct Case {
        QPoint Angle;
        QPoint Pixels;
        Qt::ScrollPhase Phase = Qt::NoScrollPhase;
        int Change = 0;
    };
    // Only the sign of the vertical delta counts: 360 and 8 both give a single step. A zero delta
    // without a scroll phase steps down, while a purely horizontal turn and the begin and end of a
    // scroll do nothing.
    const Case cases[] = {
        {{0, 120}, {}, Qt::NoScrollPhase, +1},    {{0, -120}, {}, Qt::NoScrollPhase, -1},
        {{0, 360}, {}, Qt::NoScrollPhase, +1},    {{0, 8}, {0, 2}, Qt::ScrollUpdate, +1},
        {{0, -8}, {0, -2}, Qt::ScrollUpdate, -1}, {{0, 0}, {}, Qt::NoScrollPhase, -1},
        {{0, 15}, {}, Qt::ScrollMomentum, +1},    {{120, 0}, {}, Qt::NoScrollPhase, 0},
        {{0, 0}, {}, Qt::ScrollBegin, 0},         {{0, 0}, {}, Qt::ScrollEnd, 0},
    };
    Field->SetFilter(fltInteger);
    // The wheel works the same over the edit, the field itself and a button; over the Down button
    // an upward turn still steps up.
    for (QWidget* target :
         std::initializer_list<QWidget*>{Edit(), Field, Field->UpDown()->DownButton()}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << target->metaObject()->className() << " angle " << c.Angle.x() << ","
                         << c.Angle.y() << " phase " << int(c.Phase));
            // Every case starts from 10 again, so the results don't add up: a step gives 11 or 9.
            Field->SetValue(10);
            Wheel(target, c.Angle, c.Pixels, c.Phase);
            EXPECT_DOUBLE_EQ(Field->Value(), 10 + c.Change);
        }
    }
}

TEST_F(StepTest, WheelReportsAClickAndFocusesTheEdit) {
    Other->setFocus();
    QSignalSpy clicks(Field, &TEditNumVx::OnClick);
    Wheel(Edit(), {0, 120});
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(Field->Focused());
}

TEST_F(StepTest, DisabledFieldTakesNoStep) {
    Field->SetEnabled(false);
    EXPECT_FALSE(Field->Enabled());
    EXPECT_FALSE(Edit()->isEnabled());
    EXPECT_FALSE(Field->UpDown()->isEnabled());
    // The wheel is tried on both the edit and the field, since the message could reach the
    // stepping code through either.
    Wheel(Edit(), {0, 120});
    Wheel(Field, {0, 120});
    QTest::mouseClick(Field->UpDown()->UpButton(), Qt::LeftButton);
    EXPECT_EQ(Edit()->text(), QStringLiteral("0"));
    Field->SetEnabled(true);
    Wheel(Edit(), {0, 120});
    EXPECT_EQ(Edit()->text(), QStringLiteral("1"));
}

} // namespace
