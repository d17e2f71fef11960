// SPDX-License-Identifier: GPL-3.0-or-later
// Takes the pictures of the main window in its four states, the settings dialog and the about
// window from a real screen, for docs/, and the main window once more on a dark desktop: an X
// server, or Wine's desktop for the Windows build, where the window frame drawn around them is in
// the picture too.
// Usage: trimbola_screenshots FOLDER [NAME_PREFIX]   (run inside xvfb.sh)
#include "platform/Fonts.h"
#include "settings/Unit2.h"
#include "tests/ui/DarkDesktop.h"
#include "tests/ui/TestSettings.h"
#include "ui/Unit1.h"
#include "ui/Unit3.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

// Where the pictures go: a folder and the start of every file name.
struct Pictures {
    QDir Folder;
    QString NamePrefix;
};

bool Save(QWidget& form, const Pictures& pictures, const QString& name) {
    QCoreApplication::processEvents();
    const QRect frame = form.frameGeometry();
    const QPixmap picture =
        form.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    const QString path =
        pictures.Folder.filePath(pictures.NamePrefix + name + QStringLiteral(".png"));
    if (!picture.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

void Answer(QLineEdit* field, const QString& text) {
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    InstallFontSubstitutes();
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s FOLDER [NAME_PREFIX]\n", argv[0]);
        return 2;
    }
    const Pictures pictures{QDir(QString::fromLocal8Bit(argv[1])),
                            argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString()};

    const TestSettings settings;
    settings.Write({TestSettings::Dword(QStringLiteral("Langwige"), 3),
                    TestSettings::Dword(QStringLiteral("Delay"), 1)});
    TForm1 form;
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowExposed(&form)) {
        return 1;
    }
    auto* field = form.findChild<QLineEdit*>(QStringLiteral("Answ"));
    bool saved = Save(form, pictures, QStringLiteral("main-asking"));

    QTimer::singleShot(
        0, [&] { saved = Save(form, pictures, QStringLiteral("main-praising")) && saved; });
    Answer(field, QString::number(ProgramQuiz.Result()));

    const QString wrong = QString::number(ProgramQuiz.Result() + 1);
    Answer(field, wrong);
    saved = Save(form, pictures, QStringLiteral("main-second-try")) && saved;
    Answer(field, wrong);
    saved = Save(form, pictures, QStringLiteral("main-revealed")) && saved;

    TForm2 settingsDialog(ProgramSettings, DialogLanguage, &form);
    TForm3 aboutWindow(&form);
    for (const auto& [window, name] :
         {std::pair<QDialog*, QString>{&settingsDialog, QStringLiteral("settings")},
          {&aboutWindow, QStringLiteral("about")}}) {
        window->show();
        if (!QTest::qWaitForWindowExposed(window)) {
            return 1;
        }
        saved = Save(*window, pictures, name) && saved;
        window->hide();
    }

    // A program started on a dark desktop still shows its designed light colours.
    form.hide();
    QApplication::setPalette(DarkDesktopPalette());
    TForm1 onDarkDesktop;
    onDarkDesktop.show();
    onDarkDesktop.activateWindow();
    if (!QTest::qWaitForWindowExposed(&onDarkDesktop)) {
        return 1;
    }
    saved = Save(onDarkDesktop, pictures, QStringLiteral("main-dark-desktop")) && saved;
    return saved ? 0 : 1;
}
