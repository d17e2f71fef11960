// SPDX-License-Identifier: GPL-3.0-or-later
// Under a real X server: the keyboard layout switch and keys typed during the pause.
#include "platform/KeyboardLayout.h"
#include "tests/ui/CaseName.h"
#include "tests/ui/MainWindowFixture.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTimer>

#include <X11/XKBlib.h>

namespace {

Display* XDisplay() {
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

int LockedGroup() {
    XkbStateRec state{};
    XkbGetState(XDisplay(), XkbUseCoreKbd, &state);
    return state.locked_group;
}

bool RunTool(const QString& program, const QStringList& arguments) {
    return QProcess::execute(program, arguments) == 0;
}

struct LayoutCase {
    const char* Name;
    const char* Layouts;   // as configured with setxkbmap
    const char* X11Layout; // what the language asks for
    int StartGroup;        // the group locked before
    int Group;             // the group locked after
};

class XkbLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(XkbLayoutTest, LocksTheGroupOfTheLayoutWhenConfigured) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    ASSERT_TRUE(RunTool(QStringLiteral("setxkbmap"),
                        {QStringLiteral("-layout"), QString::fromUtf8(GetParam().Layouts)}));
    XkbLockGroup(XDisplay(), XkbUseCoreKbd, static_cast<unsigned>(GetParam().StartGroup));
    XSync(XDisplay(), False);
    ASSERT_EQ(LockedGroup(), GetParam().StartGroup);

    SelectKeyboardLayout({}, GetParam().X11Layout);
    EXPECT_EQ(LockedGroup(), GetParam().Group);
}

INSTANTIATE_TEST_SUITE_P(Layouts, XkbLayoutTest,
                         testing::Values(LayoutCase{"Russian", "us,ru", "ru", 0, 1},
                                         LayoutCase{"English", "us,ru", "us", 1, 0},
                                         LayoutCase{"EnglishSecond", "ru,us", "us", 0, 1},
                                         LayoutCase{"NoRussian", "us,de", "ru", 1, 1},
                                         LayoutCase{"NoEnglish", "de,ru", "us", 1, 1},
                                         LayoutCase{"OtherId", "us,ru", "de", 1, 1}),
                         CaseName());

TEST_F(MainWindowTest, RussianQuestionsSwitchTheKeyboardToRussian) {
    ASSERT_TRUE(
        RunTool(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), QStringLiteral("us,ru")}));
    Start({TestSettings::Dword(QStringLiteral("Langwige"), 3)});
    EXPECT_EQ(LockedGroup(), 1);
}

// Keys typed in the X server while the pause runs wait for it: they reach the next question's
// empty field, not the praised answer.
TEST_F(MainWindowTest, KeysTypedDuringThePauseAreHandledAfterIt) {
    ASSERT_TRUE(
        RunTool(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), QStringLiteral("us")}));
    Start({TestSettings::Dword(QStringLiteral("Langwige"), 2),
           TestSettings::Dword(QStringLiteral("Delay"), 3)});
    const QString right = RightAnswer();
    bool typed = false;
    bool stillPausing = false;
    QString duringPause;
    // A long pause, so that a slow start of xdotool on a busy machine still falls within it.
    QTimer::singleShot(0, form_.get(), [&] {
        typed = RunTool(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("7")});
        XSync(XDisplay(), False); // the key has reached this program's connection
        QTimer::singleShot(200, form_.get(), [&] {
            duringPause = Answ()->text();
            stillPausing = !Answ()->isEnabled();
        });
    });
    Answer(right);
    ASSERT_TRUE(typed);
    ASSERT_TRUE(stillPausing) << "the pause ended before the key could be checked";
    EXPECT_EQ(duringPause, right);
    EXPECT_EQ(Answ()->text(), QString()); // the next question is there, the key still waits
    EXPECT_TRUE(QTest::qWaitFor([&] { return Answ()->text() == QStringLiteral("7"); }, 10000))
        << Answ()->text().toStdString();
}

} // namespace
