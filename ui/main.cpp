// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Fonts.h"
#include "settings/Unit2.h"
#include "ui/Unit1.h"
#include "ui/Unit3.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QTranslator>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // A screen reader asks about the hand-over button after it has vanished again, which is how
    // it is kept from the reader; the bridge would warn about each of those questions.
    // QT_LOGGING_RULES still turns the warnings back on.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.accessibility.atspi.warning=false"));
    // The title "Тримбола на ..." is not made the display name: Qt would append that to every
    // window caption. The error box takes it from ApplicationTitle().
    InstallFontSubstitutes();
    // The interface is Russian, so are Qt's own dialogs and buttons.
    QTranslator qtTranslations;
    if (qtTranslations.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"),
                            QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTranslations);
    }

    TForm1 Form1;
    TForm2 Form2(ProgramSettings, DialogLanguage, &Form1);
    TForm3 Form3(&Form1);
    Form1.SetDialogs(&Form2, &Form3);
    Form1.show();
    return QApplication::exec();
}
