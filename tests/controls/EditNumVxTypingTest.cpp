// SPDX-License-Identifier: GPL-3.0-or-later
#include "FieldFixture.h"

#include <QClipboard>
#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>

namespace {

using TypingTest = FieldTest;

TEST_F(TypingTest, EachFilterTakesExactlyItsCharacters) {
    // The caret stands before "7", where a sign is allowed, so only the filter decides.
    const QString probes = QStringLiteral("+-,.0123456789aZ eE/*=_");
    struct Case {
        TFilter Filter;
        QString Allowed;
    };
    const Case cases[] = {
        {fltNatural, QStringLiteral("+0123456789")},
        {fltInteger, QStringLiteral("+-0123456789")},
        {fltPositivReal, QStringLiteral("+,.0123456789")},
        {fltReal, QStringLiteral("+-,.0123456789")},
    };
    for (const Case& c : cases) {
        Field->SetFilter(c.Filter);
        EXPECT_EQ(Field->Filter(), c.Filter);
        // Each probe is typed on its own in front of a fresh "7", so an accepted "+" gives "+7"
        // and a refused "a" leaves "7". The letters e and E are refused by all four filters,
        // although reading a number does understand an exponent.
        for (const QChar probe : probes) {
            SCOPED_TRACE(testing::Message()
                         << "filter " << int(c.Filter) << " key '" << probe.toLatin1() << "'");
            SetText(QStringLiteral("7"), 0);
            Type(probe);
            // Under the fixture's Russian locale a typed full stop lands as a comma; the other
            // characters land as they are.
            const QString typed = probe == u'.' ? QStringLiteral(",") : QString(probe);
            const QString expected = c.Allowed.contains(probe) ? typed + u'7' : QStringLiteral("7");
            EXPECT_EQ(Edit()->text(), expected);
        }
    }
}

// An unknown filter value is stored and reported back, but the characters allowed by the filter
// before it, here fltReal, stay in force.
TEST_F(TypingTest, ValueOutsideTheFiltersKeepsTheCharacters) {
    Field->SetFilter(fltReal);
    Field->SetFilter(static_cast<TFilter>(7));
    EXPECT_EQ(int(Field->Filter()), 7);
    SetText(QStringLiteral("7"));
    Type(QStringLiteral("-5"));
    // The minus is refused only because the caret stands behind the 7; the 5 after it lands. At
    // the front, the same minus is taken.
    EXPECT_EQ(Edit()->text(), QStringLiteral("75"));
    SetText(QStringLiteral("7"), 0);
    Type(QStringLiteral("-"));
    EXPECT_EQ(Edit()->text(), QStringLiteral("-7"));
}

// Only the start of the selection decides, not what the text already holds: a second plus at the
// front gives "++5". With "12" and the 2 selected, a plus is refused and the selected digit is
// kept; with the 1 selected, the plus replaces it and gives "+2".
TEST_F(TypingTest, SignOnlyWhereTheSelectionStartsAtTheFront) {
    struct Case {
        const char* Text;
        int SelectionStart;
        int SelectionLength;
        const char* Key;
        const char* Expected;
    };
    const Case cases[] = {
        {"5", 1, 0, "+", "5"},   {"5", 0, 0, "+", "+5"},   {"+5", 0, 0, "+", "++5"},
        {"12", 1, 0, "-", "12"}, {"12", 0, 0, "-", "-12"}, {"12", 0, 2, "-", "-"},
        {"12", 1, 1, "+", "12"}, {"12", 0, 1, "+", "+2"},  {"-3", 2, 0, "-", "-3"},
    };
    Field->SetFilter(fltInteger);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Text << " selection " << c.SelectionStart << "+"
                                        << c.SelectionLength << " key " << c.Key);
        Edit()->setText(QString::fromLatin1(c.Text));
        Edit()->setSelection(c.SelectionStart, c.SelectionLength);
        // A length of zero stands for a plain caret, which is placed explicitly.
        if (c.SelectionLength == 0) {
            Edit()->setCursorPosition(c.SelectionStart);
        }
        Type(QString::fromLatin1(c.Key));
        EXPECT_EQ(Edit()->text(), QString::fromLatin1(c.Expected));
    }
}

TEST_F(TypingTest, FullStopAndCommaTypeTheLocalesDecimalPoint) {
    struct Case {
        QLocale Locale;
        const char* Keys;
        const char* Expected;
        double Value;
    };
    const Case cases[] = {
        {QLocale(QLocale::Russian, QLocale::Russia), ".5", "3,5", 3.5},
        {QLocale(QLocale::Russian, QLocale::Russia), ",5", "3,5", 3.5},
        {QLocale(QLocale::English, QLocale::UnitedStates), ".5", "3.5", 3.5},
        {QLocale(QLocale::English, QLocale::UnitedStates), ",5", "3.5", 3.5},
        {QLocale(QLocale::German, QLocale::Germany), ".25", "3,25", 3.25},
    };
    Field->SetFilter(fltPositivReal);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Locale.name().toStdString() + " " + c.Keys);
        // The default locale changes while the field exists, so the decimal point has to be looked
        // up when the key is typed.
        QLocale::setDefault(c.Locale);
        SetText(QStringLiteral("3"));
        // The first key is typed alone to check the point before any digit follows: ".25" first
        // gives "3," and then, with the remaining keys, "3,25" under the German locale.
        Type(QString::fromLatin1(c.Keys, 1));
        EXPECT_EQ(Edit()->text(), QString::fromLatin1(c.Expected).left(2));
        Type(QString::fromLatin1(c.Keys + 1));
        EXPECT_EQ(Edit()->text(), QString::fromLatin1(c.Expected));
        EXPECT_DOUBLE_EQ(Field->Value(), c.Value);
    }
}

TEST_F(TypingTest, SecondDecimalPointRefused) {
    Field->SetFilter(fltReal);
    SetText(QStringLiteral("3,5"));
    Type(QStringLiteral(",."));
    EXPECT_EQ(Edit()->text(), QStringLiteral("3,5"));
    // The second point is refused in front of the first one as well, so the whole text is searched
    // and not only the part before the caret.
    SetText(QStringLiteral("3,5"), 0);
    Type(QStringLiteral("."));
    EXPECT_EQ(Edit()->text(), QStringLiteral("3,5"));

    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    SetText(QStringLiteral("3.5"));
    Type(QStringLiteral(",."));
    EXPECT_EQ(Edit()->text(), QStringLiteral("3.5"));
}

TEST_F(TypingTest, ShortcutsTypingControlCharactersDoNothing) {
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->setText(QStringLiteral("99"));
    SetText(QStringLiteral("12"));
    // The 3 is typed rather than set because setText clears the undo history; a working Ctrl+Z
    // would now have something to take back.
    Type(QStringLiteral("3"));
    // With everything selected, a cut or a paste that worked would change the text, and a copy
    // would replace the "99" on the clipboard.
    Edit()->selectAll();
    for (const Qt::Key key : {Qt::Key_C, Qt::Key_X, Qt::Key_V, Qt::Key_Z, Qt::Key_Y, Qt::Key_A}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        Press(key, Qt::ControlModifier);
        EXPECT_EQ(Edit()->text(), QStringLiteral("123"));
        EXPECT_EQ(clipboard->text(), QStringLiteral("99"));
    }
    Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    Press(Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(Edit()->text(), QStringLiteral("123"));
}

TEST_F(TypingTest, EditingKeysStillWork) {
    SetText(QStringLiteral("1234"));
    Press(Qt::Key_Backspace);
    EXPECT_EQ(Edit()->text(), QStringLiteral("123"));
    Press(Qt::Key_Home);
    Press(Qt::Key_Delete);
    EXPECT_EQ(Edit()->text(), QStringLiteral("23"));
    Press(Qt::Key_Right);
    Type(QStringLiteral("7"));
    EXPECT_EQ(Edit()->text(), QStringLiteral("273"));
    Press(Qt::Key_End);
    // Shift+Left selects the last digit, so the 9 replaces the 3 in "273" instead of being added
    // to it.
    Press(Qt::Key_Left, Qt::ShiftModifier);
    Type(QStringLiteral("9"));
    EXPECT_EQ(Edit()->text(), QStringLiteral("279"));
}

// The filter sees typed characters only. Ctrl+V is stopped as a control character, but
// Shift+Insert and paste() put the text in unchecked, so code that calls Value() must be ready for
// the error.
TEST_F(TypingTest, TextPutInWithoutTypingIsNotFiltered) {
    QApplication::clipboard()->setText(QStringLiteral("x+"));
    SetText(QStringLiteral("5"));
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Edit()->text(), QStringLiteral("5"));
    Press(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(Edit()->text(), QStringLiteral("5x+"));
    Edit()->paste(); // what the context menu's Paste runs
    EXPECT_EQ(Edit()->text(), QStringLiteral("5x+x+"));
    try {
        Field->Value();
        ADD_FAILURE() << "no error";
    } catch (const AppError& error) {
        EXPECT_STREQ(error.what(), "'5x+x+' is not a valid floating point value");
    }
}

TEST_F(TypingTest, KeyPressReportedForEveryTypedCharacterBeforeItLands) {
    QSignalSpy presses(Field, &TEditNumVx::OnKeyPress);
    QStringList seen;
    QObject::connect(Field, &TEditNumVx::OnKeyPress, [&] { seen << Edit()->text(); });
    SetText(QStringLiteral("1"));
    Type(QStringLiteral("2a-"));
    Press(Qt::Key_V, Qt::ControlModifier);
    Press(Qt::Key_Backspace);
    Press(Qt::Key_Home);
    // Five reports: the three typed characters, Ctrl+V and Backspace. Home types no character, and
    // SetText isn't typing. Refused characters are reported too.
    EXPECT_EQ(presses.count(), 5);
    // Each entry is the text before its key takes effect: "1" before the 2 lands, and "12" even
    // for Backspace, which deletes only afterwards.
    EXPECT_EQ(seen, (QStringList{"1", "12", "12", "12", "12"}));
    EXPECT_EQ(Edit()->text(), QStringLiteral("1"));
}

TEST(TypingInDialogTest, EnterAndEscapeReachTheDialog) {
    QDialog dialog;
    // The dialog is the parent of the field and the button and deletes both, so neither is freed
    // here.
    auto* field = new TEditNumVx(&dialog);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->move(0, 40);
    ok->setDefault(true);
    int clicks = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++clicks; });
    // show() is used and not exec(), which would block the test until the dialog closed.
    dialog.show();
    field->SetFocus();
    // The edit must let Return and Escape go on to its parents; if the field used them up, the
    // default button and the dialog's own closing wouldn't work.
    QTest::keyClick(field->Edit(), Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(field->Edit()->text(), QStringLiteral("0"));
    QTest::keyClick(field->Edit(), Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

} // namespace
