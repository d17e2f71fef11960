// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/JournalLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

QString LocalJournalPath() {
    // The trainer's data folder is named after the trainer, not after this program.
    const QString organization = QCoreApplication::organizationName();
    const QString application = QCoreApplication::applicationName();
    QCoreApplication::setOrganizationName(QStringLiteral("Vexmoor"));
    QCoreApplication::setApplicationName(QStringLiteral("Trimbola"));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QCoreApplication::setOrganizationName(organization);
    QCoreApplication::setApplicationName(application);
    return QDir(folder).filePath(QStringLiteral("journal.sqlite3"));
}
