// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/window/TrainerProgram.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// Looks for an executable file in two places relative to the running program before falling back
// to the search path.
QString TrainerProgram() {
#ifdef _WIN32
    const QString name = QStringLiteral("Trimbola.exe");
#else
    const QString name = QStringLiteral("trimbola");
#endif
    const QDir here(QCoreApplication::applicationDirPath());
    for (const QString& candidate :
         {here.filePath(name), here.filePath(QStringLiteral("../ui/") + name)}) {
        if (QFileInfo(candidate).isExecutable()) {
            // Folds the step up: "/build/diary/../ui/trimbola" becomes "/build/ui/trimbola".
            return QDir::cleanPath(candidate);
        }
    }
    return QStandardPaths::findExecutable(name);
}
