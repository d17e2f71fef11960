// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/CaseName.h"
#include "tests/ui/DialogFixture.h"

#include <QApplication>
#include <QMenuBar>

#include <functional>
#include <string>

namespace {

using TS = TestSettings;

// Works the main window's menu bar by keyboard and mouse and checks where the focus goes,
// including after a window opened from the menu closes. The opening key goes to whatever has the
// focus, and later keys go to the bar. OpenWithKeys arms a timer before sending the keys, so that
// the closing step can run while the window is modal. Each RoundTrip row pairs a way in with a way
// out, and FocusReturnTest runs it once from the answer field and once from the continue button.
// The opening helpers are public because the lambdas in those rows call them from outside the
// class.
class MenuKeyboardTest : public DialogTest {
public:
    void F10Then(std::initializer_list<Qt::Key> keys) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
        for (const Qt::Key key : keys) {
            QTest::keyClick(Bar(), key);
        }
    }
    void AltThen(std::initializer_list<Qt::Key> keys) {
        AltAlone(QApplication::focusWidget());
        for (const Qt::Key key : keys) {
            QTest::keyClick(Bar(), key);
        }
    }
    void ClickItem(const char* name) {
        // Menu items are actions, not widgets, so the click is aimed at the centre of the item's
        // rectangle in the bar's own coordinates.
        QTest::mouseClick(Bar(), Qt::LeftButton, {}, Bar()->actionGeometry(Item(name)).center());
    }

protected:
    QMenuBar* Bar() const { return form_->menuBar(); }
    QAction* Item(const char* name) const {
        // Looks the item up by object name, such as "Lang", not by the text the user sees.
        return form_->findChild<QAction*>(QLatin1String(name));
    }

    // Presses `keys`, which open a window; once it is up and modal runs `close` on it, then
    // waits until the main window is active again.
    void OpenWithKeys(const std::function<void()>& keys,
                      const std::function<void(QDialog*)>& close) {
        // Tells "already closed" from "not yet opened": in both cases there is no active modal
        // widget.
        bool opened = false;
        // Queued before keys() runs, because a modal window may run its own event loop and keep
        // keys() from returning until it is closed.
        QTimer::singleShot(0, form_.get(), [&] {
            QWidget* modal = nullptr;
            // A failed ASSERT leaves only this lambda. `opened` then stays false, so the wait
            // after keys() cannot succeed either.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return (modal = QApplication::activeModalWidget()) != nullptr; }, 5000));
            opened = true;
            close(qobject_cast<QDialog*>(modal));
            // If `close` left the window up, it is closed here so that the wait for no modal
            // window can end.
            if (modal->isVisible()) {
                modal->close();
            }
        });
        keys();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return opened && !QApplication::activeModalWidget(); }, 5000));
        // Not isActiveWindow(): that also holds while the closed dialog is still the active one.
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form_.get(); }));
    }

    // Press and release follow each other with no key between them, which is what makes Alt act on
    // the menu; AltWithAnotherKeyLeavesTheMenuAlone covers the other case.
    static void AltAlone(QWidget* widget) {
        QTest::keyPress(widget, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(widget, Qt::Key_Alt);
    }
};

TEST_F(MenuKeyboardTest, F10HighlightsTheFirstItem) {
    StartWithDialogs({TS::Dword("Langwige", 2)});
    QTest::keyClick(Answ(), Qt::Key_F10);
    EXPECT_TRUE(Bar()->hasFocus());
    // Focus and highlight are separate states: the bar must take the keys and also have an item
    // chosen for them to act on.
    EXPECT_EQ(Bar()->activeAction(), Item("Lang"));
}

TEST_F(MenuKeyboardTest, AltPressedAndReleasedHighlightsTheFirstItem) {
    StartWithDialogs({TS::Dword("Langwige", 2)});
    AltAlone(Answ());
    EXPECT_TRUE(Bar()->hasFocus());
    EXPECT_EQ(Bar()->activeAction(), Item("Lang"));
}

TEST_F(MenuKeyboardTest, AltWithAnotherKeyLeavesTheMenuAlone) {
    StartWithDialogs({TS::Dword("Langwige", 2)});
    QTest::keyPress(Answ(), Qt::Key_Alt, Qt::AltModifier);
    // X arrives while Alt is still held, so the release that follows must not move the focus to
    // the bar.
    QTest::keyClick(Answ(), Qt::Key_X, Qt::AltModifier);
    QTest::keyRelease(Answ(), Qt::Key_Alt);
    EXPECT_TRUE(Answ()->hasFocus());
    EXPECT_EQ(Bar()->activeAction(), nullptr);
}

TEST_F(MenuKeyboardTest, ArrowsMoveBetweenTheItems) {
    StartWithDialogs({TS::Dword("Langwige", 2)});
    QTest::keyClick(Answ(), Qt::Key_F10);
    // F10 has moved the focus, so from here on the keys go to the bar and no longer to the answer
    // field.
    QTest::keyClick(Bar(), Qt::Key_Right);
    EXPECT_EQ(Bar()->activeAction(), Item("About"));
    QTest::keyClick(Bar(), Qt::Key_Left);
    EXPECT_EQ(Bar()->activeAction(), Item("Lang"));
}

TEST_F(MenuKeyboardTest, EscapeGivesTheFocusBackToTheAnswerField) {
    StartWithDialogs({TS::Dword("Langwige", 2)});
    QTest::keyClick(Answ(), Qt::Key_F10);
    QTest::keyClick(Bar(), Qt::Key_Escape);
    EXPECT_TRUE(Answ()->hasFocus());
    EXPECT_EQ(Bar()->activeAction(), nullptr);
    // Typed digits reach the field again.
    Type(Answ(), QStringLiteral("7"));
    EXPECT_EQ(Answ()->text(), QStringLiteral("7"));
}

// Every way into a window and out of it leaves the focus where it was before.
struct RoundTrip {
    std::string Name;
    // Takes the fixture as an argument because the table is built before any test object exists.
    std::function<void(MenuKeyboardTest&)> Open;
    const char* Window; // class of the window that opens
    std::function<void(QDialog*)> Close;
};

// The key goes to the window's own focused control, as it will once the window is active.
void KeyInWindow(QDialog* dialog, Qt::Key key) {
    // focusWidget() remembers the window's focused child even while the window is inactive; the
    // dialog itself stands in when there is none.
    QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, key);
}

void PressOk(QDialog* dialog) {
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("OkBt")), Qt::LeftButton);
}

class FocusReturnTest : public MenuKeyboardTest, public testing::WithParamInterface<RoundTrip> {
protected:
    // Hands the running test to the row's opener, which sees it as a MenuKeyboardTest.
    void Open() { GetParam().Open(*this); }
};

TEST_P(FocusReturnTest, ToTheAnswerField) {
    StartWithDialogs({TS::Dword("Langwige", 2)});
    OpenWithKeys([this] { Open(); },
                 [](QDialog* dialog) {
                     // The meta-object gives the run-time class, so opening the wrong menu item is
                     // noticed. EXPECT, unlike ASSERT, lets the closing step below still run.
                     EXPECT_STREQ(dialog->metaObject()->className(), GetParam().Window);
                     GetParam().Close(dialog);
                 });
    EXPECT_TRUE(Answ()->hasFocus()) << QApplication::focusWidget()->objectName().toStdString();
}

// Guards against a return that always picks the answer field: after two wrong answers the continue
// button holds the focus and must get it back.
TEST_P(FocusReturnTest, ToTheContinueButtonWhenTheAnswerIsShown) {
    StartWithDialogs({TS::Dword("Langwige", 2)});
    Answer(WrongAnswer());
    Answer(WrongAnswer());
    ASSERT_TRUE(NextBtn()->hasFocus());
    OpenWithKeys([this] { Open(); }, GetParam().Close);
    EXPECT_TRUE(NextBtn()->hasFocus()) << QApplication::focusWidget()->objectName().toStdString();
}

// "Lang" leads to TForm2 and "About" to TForm3. Between them the rows open by F10, Alt and mouse,
// and close by Escape, Enter, Space and a click.
const RoundTrip RoundTrips[] = {
    {"SettingsByF10ClosedByEscape", [](auto& t) { t.F10Then({Qt::Key_Return}); }, "TForm2",
     [](QDialog* dialog) { KeyInWindow(dialog, Qt::Key_Escape); }},
    {"SettingsByF10DownClosedByOk", [](auto& t) { t.F10Then({Qt::Key_Down}); }, "TForm2", PressOk},
    {"SettingsByAltClosedByEnter", [](auto& t) { t.AltThen({Qt::Key_Return}); }, "TForm2",
     [](QDialog* dialog) { KeyInWindow(dialog, Qt::Key_Return); }},
    {"SettingsByMouseClosedByOk", [](auto& t) { t.ClickItem("Lang"); }, "TForm2", PressOk},
    {"AboutByF10RightClosedBySpace",
     [](auto& t) {
         // F10 highlights "Lang", Right moves on to "About", and Return opens it.
         t.F10Then({Qt::Key_Right, Qt::Key_Return});
     },
     "TForm3", [](QDialog* dialog) { KeyInWindow(dialog, Qt::Key_Space); }},
    {"AboutByAltRightSpaceClosedByEnter",
     [](auto& t) {
         t.AltThen({Qt::Key_Right, Qt::Key_Space});
     },
     "TForm3", [](QDialog* dialog) { KeyInWindow(dialog, Qt::Key_Return); }},
    {"AboutByMouseClosedByOk", [](auto& t) { t.ClickItem("About"); }, "TForm3",
     [](QDialog* dialog) {
         // This window's button is named Button1, so PressOk, which looks for OkBt, does not fit
         // here.
         QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Button1")),
                           Qt::LeftButton);
     }},
};

// Seven rows through two test bodies give fourteen tests; a new row is run from both starting
// points without further code.
INSTANTIATE_TEST_SUITE_P(Ways, FocusReturnTest, testing::ValuesIn(RoundTrips), CaseName());

} // namespace
