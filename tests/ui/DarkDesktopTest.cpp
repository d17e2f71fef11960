// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/DarkDesktop.h"
#include "tests/ui/DialogFixture.h"

#include <QApplication>
#include <QMenuBar>
#include <QProxyStyle>

#ifdef Q_OS_WIN
#include <windows.h>

#include <array>
#endif

namespace {

using TS = TestSettings;

#ifdef Q_OS_WIN
// Windows' own button face (the test prefix has Windows 10's colours), not the dark desktop's.
const QColor ButtonFace(240, 240, 240);
#else
// The light face of the style the tests run with (Fusion), not the dark desktop's.
const QColor ButtonFace(239, 239, 239);
#endif
const QColor WindowWhite(255, 255, 255);
const QColor Black(0, 0, 0);
const QColor Blue(0, 0, 255);

// The desktop turns dark before the program starts.
class DarkDesktopTest : public DialogTest {
protected:
    // The palette is changed after the base class is ready but before a test calls
    // StartWithDialogs(), so the windows are built under the dark palette instead of being
    // switched to it.
    void SetUp() override {
        DialogTest::SetUp();
        saved_ = QApplication::palette();
        QApplication::setPalette(DarkDesktopPalette());
    }
    // The windows go first and the palette comes back afterwards. It has to be put back because
    // the application object is shared with the tests that follow.
    void TearDown() override {
        DialogTest::TearDown();
        QApplication::setPalette(saved_);
    }

    // Reads the palette group that fits the widget's state: Disabled for a disabled one, Active
    // for others. Naming the group keeps the answer independent of whether the window happens to
    // have the focus during the run.
    static QColor Colour(const QWidget* widget, QPalette::ColorRole role) {
        return widget->palette().color(widget->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                       role);
    }

    QPalette saved_;
};

TEST_F(DarkDesktopTest, MainWindowKeepsItsDesignedColours) {
    StartWithDialogs({TS::Dword("Langwige", 2)});
    EXPECT_EQ(Colour(form_.get(), QPalette::Window), ButtonFace);
    EXPECT_EQ(Colour(Label("Qwet"), QPalette::WindowText), Black);
    EXPECT_EQ(Colour(Label("AllAnswer"), QPalette::WindowText), Blue);
    EXPECT_EQ(Colour(Answ(), QPalette::Base), QColor(200, 200, 200));
    EXPECT_EQ(Colour(Answ(), QPalette::Text), Blue);
    EXPECT_EQ(Colour(form_->menuBar(), QPalette::Window), ButtonFace);
    EXPECT_EQ(Colour(form_->menuBar(), QPalette::ButtonText), Black);
    // Two wrong answers bring the form to the point where the answer field is disabled. Colour()
    // then reads the Disabled group, so a grey set for the enabled state alone would fail the last
    // check.
    Answer(WrongAnswer());
    Answer(WrongAnswer());
    EXPECT_EQ(Colour(NextBtn(), QPalette::Button), ButtonFace);
    EXPECT_EQ(Colour(NextBtn(), QPalette::ButtonText), Black);
    EXPECT_EQ(Colour(Answ(), QPalette::Base), QColor(200, 200, 200)) << "disabled";
}

// Windows' Vista style draws with the system's theme and names no colours of its own.
class ThemeOnlyStyle : public QProxyStyle {
public:
    // Fusion still does the drawing, so the case of a style without colours can be tested on
    // systems that have no Vista style.
    ThemeOnlyStyle() : QProxyStyle(QStringLiteral("Fusion")) {}
    // A default-made palette sets no role itself, so code that took its light colours from the
    // style's palette alone would not find them here.
    QPalette standardPalette() const override { return {}; }
};

TEST_F(DarkDesktopTest, MainWindowKeepsLightColoursUnderAStyleWithoutColoursOfItsOwn) {
    // The name is kept and not the pointer, because setStyle() deletes the style it replaces.
    const QString style = QApplication::style()->name();
    QApplication::setStyle(new ThemeOnlyStyle); // the application owns it
    StartWithDialogs({TS::Dword("Langwige", 2)});
    // The three colours are copied while the special style is in force and compared only after the
    // old one is back, since the form is still alive at the switch and its palette may change with
    // it.
    const QColor window = Colour(form_.get(), QPalette::Window);
    const QColor text = Colour(Label("Qwet"), QPalette::WindowText);
    const QColor menu = Colour(form_->menuBar(), QPalette::Window);
    QApplication::setStyle(style);
    EXPECT_EQ(window, ButtonFace);
    EXPECT_EQ(text, Black);
    EXPECT_EQ(menu, ButtonFace);
}

TEST_F(DarkDesktopTest, SettingsDialogKeepsItsDesignedColours) {
    // CheckPrise is on, so the prize's name field starts enabled and its white can be checked
    // before the box is unticked.
    StartWithDialogs({TS::Dword("Langwige", 2), TS::Dword("CheckPrise", 1)});
    OpenSettings([&](TForm2* dialog) {
        EXPECT_EQ(Colour(dialog, QPalette::Window), ButtonFace);
        EXPECT_EQ(Colour(Child<QLabel>(dialog, "Label1"), QPalette::WindowText), Black);
        EXPECT_EQ(Colour(Child<QLineEdit>(dialog, "NamePrise"), QPalette::Base), WindowWhite);
        EXPECT_EQ(Colour(Child<QLineEdit>(dialog, "NamePrise"), QPalette::Text), Black);
        // These fields are wrappers, and the colours that count are those of the line edit inside,
        // reached through Edit().
        for (const char* name : {"NumForPrise", "HiLevelSE", "NumForDelay"}) {
            EXPECT_EQ(Colour(Field(dialog, name)->Edit(), QPalette::Base), WindowWhite) << name;
            EXPECT_EQ(Colour(Field(dialog, name)->Edit(), QPalette::Text), Black) << name;
        }
        EXPECT_EQ(Colour(Child<QPushButton>(dialog, "OkBt"), QPalette::ButtonText), Black);
        // Unticking the box disables the prize's name, whose background then has to be the
        // designed grey of 180 and not the dark theme's.
        Click(Child<QCheckBox>(dialog, "CheckPrise"));
        EXPECT_EQ(Colour(Child<QLineEdit>(dialog, "NamePrise"), QPalette::Base),
                  QColor(180, 180, 180));
        Click(Child<QPushButton>(dialog, "CancBt"));
    });
}

TEST_F(DarkDesktopTest, AboutWindowKeepsItsDesignedColours) {
    StartWithDialogs({TS::Dword("Langwige", 2)});
    OpenFromMenu("About", [&](QDialog* about) {
        EXPECT_EQ(Colour(about, QPalette::Window), ButtonFace);
        // Label5 is plain text and Label4 a link, so black and blue are checked apart: a single
        // colour forced on all labels would fail one of the two.
        EXPECT_EQ(Colour(Child<QLabel>(about, "Label5"), QPalette::WindowText), Black);
        EXPECT_EQ(Colour(Child<QLabel>(about, "Label4"), QPalette::WindowText), Blue);
        about->close();
    });
}

#ifdef Q_OS_WIN
// A user's own scheme, here a high-contrast one, for the time of one test.
class SystemSchemeTest : public DialogTest {
protected:
    // The order is shared by three arrays: element i takes colour i of the scheme and is restored
    // from saved_ at i, so an entry moved or added here has to be matched there.
    static constexpr std::array<int, 4> Elements{COLOR_BTNFACE, COLOR_BTNTEXT, COLOR_WINDOW,
                                                 COLOR_WINDOWTEXT};
    void SetUp() override {
        DialogTest::SetUp();
        // Read before anything is changed, since SetSysColors acts on the whole desktop and not
        // just on this program.
        for (std::size_t i = 0; i < Elements.size(); ++i) {
            saved_.at(i) = GetSysColor(Elements.at(i));
        }
        // Faces are black with yellow text, fields dark blue with green text. As the four differ,
        // a widget that took the wrong element's colour shows in the checks.
        const std::array<COLORREF, 4> scheme{RGB(0, 0, 0), RGB(255, 255, 0), RGB(0, 0, 64),
                                             RGB(0, 255, 0)};
        ASSERT_TRUE(SetSysColors(Elements.size(), Elements.data(), scheme.data()));
    }
    // GoogleTest calls this even after a fatal failure in SetUp(), and by the time its assertion
    // runs saved_ is already filled, so the user's colours come back either way.
    void TearDown() override {
        DialogTest::TearDown();
        SetSysColors(Elements.size(), Elements.data(), saved_.data());
    }

    std::array<COLORREF, 4> saved_{};
};

TEST_F(SystemSchemeTest, WindowsTakeTheSystemsFacesFieldsAndTexts) {
    StartWithDialogs({TS::Dword("Langwige", 2), TS::Dword("CheckPrise", 1)});
    EXPECT_EQ(form_->palette().color(QPalette::Window), QColor(0, 0, 0));
    // A label stands on the window's face, so it takes the button text's yellow, not the green of
    // text in fields.
    EXPECT_EQ(Label("Qwet")->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    OpenSettings([&](TForm2* dialog) {
        EXPECT_EQ(dialog->palette().color(QPalette::Window), QColor(0, 0, 0));
        EXPECT_EQ(Child<QPushButton>(dialog, "OkBt")->palette().color(QPalette::Button),
                  QColor(0, 0, 0));
        // The prize is switched on in the settings above, so this field is enabled and shows the
        // system's field colours.
        const auto* name = Child<QLineEdit>(dialog, "NamePrise");
        EXPECT_EQ(name->palette().color(QPalette::Base), QColor(0, 0, 64));
        EXPECT_EQ(name->palette().color(QPalette::Text), QColor(0, 255, 0));
        Click(Child<QPushButton>(dialog, "CancBt"));
    });
}
#endif

} // namespace
