// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/JournalPath.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QStandardPaths>

QString JournalFilePath() {
    // The program keeps the names it runs under (a screen reader knows it by them); Qt names
    // the folder after the names set at the moment of asking.
    const QString organisation = QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName();
    const auto restore = qScopeGuard([&] {
        QCoreApplication::setOrganizationName(organisation);
        QCoreApplication::setApplicationName(application);
    });
    QCoreApplication::setOrganizationName(QStringLiteral("Vexmoor"));
    QCoreApplication::setApplicationName(QStringLiteral("Trimbola"));
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/journal.sqlite3");
}
