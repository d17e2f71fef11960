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
#include <QImage>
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

bool IsOneColour(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != image.pixel(0, 0)) {
                return false;
            }
        }
    }
    return true;
}

// The window's contents within its frame.
QImage Contents(const QWidget& form, const QPixmap& picture) {
    return picture.toImage().copy(
        QRect(form.geometry().topLeft() - form.frameGeometry().topLeft(), form.geometry().size()));
}

// The window as the screen shows it, frame and all. A desktop that has not drawn it yet (Wine's,
// after the window has changed its size, shows black for a while) gives contents of one colour:
// wait for the real ones.
QPixmap Grab(QWidget& form) {
    QPixmap picture;
    for (int attempt = 0; attempt < 50; ++attempt) {
        QTest::qWait(attempt == 0 ? 0 : 100);
        const QRect frame = form.frameGeometry();
        picture = form.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
        if (!IsOneColour(Contents(form, picture))) {
            break;
        }
    }
    return picture;
}

bool Save(QWidget& form, const Pictures& pictures, const QString& name) {
    const QPixmap picture = Grab(form);
    const QString path =
        pictures.Folder.filePath(pictures.NamePrefix + name + QStringLiteral(".png"));
    if (IsOneColour(Contents(form, picture))) {
        std::fprintf(stderr, "%s would show contents of one colour\n", qPrintable(path));
        return false;
    }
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
