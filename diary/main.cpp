// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/DiaryWindowMain.h"
#include "diary/export/DiaryCommandLine.h"
#include "diary/export/ExportCommand.h"
#include "diary/export/FactsCommand.h"
#include "diary/removal/PlayerRemoval.h"
#include "diary/report/ReportCommand.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>

namespace {

// The toolkit's own texts (the command line's errors, the dialogs' buttons) in Russian too.
void InstallQtTranslations(QTranslator& translator) {
    // A missing translation file is no failure: load returns false and the toolkit's texts stay in
    // English.
    if (translator.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // The application keeps only a pointer, so the application must already exist and the
        // caller's translator must stay alive while texts are shown.
        QCoreApplication::installTranslator(&translator);
    }
}

// Gives the process's exit code: 2 for a command line that cannot be read, 0 for help, else
// whatever the chosen command returns.
int RunCommandLine(const DiaryCommandLine& commandLine) {
    if (!commandLine.Error.isEmpty()) {
        std::fputs(QStringLiteral("%1: %2\n\n%3")
                       .arg(DiaryProgramName(), commandLine.Error, DiaryUsage())
                       .toUtf8()
                       .constData(),
                   stderr);
        return 2;
    }
    if (commandLine.Help) {
        std::fputs(DiaryUsage().toUtf8().constData(), stdout);
        return 0;
    }
    // The first option set wins, in the order forget, facts, report; the export is what remains.
    if (commandLine.Options.Forget) {
        return RunForget(*commandLine.Options.Forget, commandLine.Options.Journal,
                         commandLine.Options.Class);
    }
    if (commandLine.Options.FactsFile) {
        return RunFactsExport(commandLine.Options);
    }
    if (commandLine.Options.ReportFile) {
        return RunReport(commandLine.Options);
    }
    return RunExport(commandLine.Options);
}

// The report paints its pages with fonts yet shows nothing: where no platform is named, it
// needs no display.
void PaintWithoutDisplay() {
#ifndef Q_OS_WIN
    // Qt reads this variable when the application object is built, so it must be set before that.
    // A platform named by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
#endif
}

} // namespace

int main(int argc, char* argv[]) {
    // The kind of application is chosen from the raw arguments, since the full parse needs an
    // application object first. Reports come first because fonts need QGuiApplication, which the
    // windowless branch does not build.
    if (WritesReport(argc, argv)) {
        PaintWithoutDisplay();
        const QGuiApplication application(argc, argv);
        QTranslator translator;
        InstallQtTranslations(translator);
        return RunCommandLine(ParseDiaryCommandLine(QCoreApplication::arguments()));
    }
    // An export runs where no display is, so it gets no window system at all.
    if (RunsWithoutWindow(argc, argv)) {
        const QCoreApplication application(argc, argv);
        QTranslator translator;
        InstallQtTranslations(translator);
        return RunCommandLine(ParseDiaryCommandLine(QCoreApplication::arguments()));
    }
    QApplication application(argc, argv);
    QTranslator translator;
    InstallQtTranslations(translator);
    const DiaryCommandLine commandLine = ParseDiaryCommandLine(QCoreApplication::arguments());
    // Whatever the two early checks let through, an error or a command still ends here without a
    // window.
    if (!commandLine.Error.isEmpty() || commandLine.Help || commandLine.Options.ExportFile ||
        commandLine.Options.Forget || commandLine.Options.FactsFile ||
        commandLine.Options.ReportFile) {
        return RunCommandLine(commandLine);
    }
    return RunDiaryWindow(application, commandLine.Options);
}
