// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/DiaryWindowMain.h"

#include "diary/window/ClassWindow.h"
#include "diary/window/DiaryWindow.h"
#include "platform/Fonts.h"
#include "platform/JournalPath.h"

#include <QApplication>
#include <QLoggingCategory>

int RunDiaryWindow(QApplication& application, const DiaryOptions& options) {
    // The bridge warns about objects a screen reader asks after once they are gone.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.accessibility.atspi.warning=false"));
    InstallFontSubstitutes();
    if (options.Class) {
        ClassWindow window(*options.Class);
        window.show();
        return application.exec();
    }
    DiaryWindow window(options.Journal.value_or(JournalFilePath()), options.Journal.has_value());
    window.show();
    return application.exec();
}
