// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/TestSettings.h"

#include <QDir>
#include <QFile>

TestSettings::TestSettings() {
    qputenv("XDG_CONFIG_HOME", folder_.path().toLocal8Bit());
}

void TestSettings::Write(const QStringList& values) const {
    QDir(folder_.path()).mkpath(QStringLiteral("Vexmoor"));
    QFile file(folder_.filePath(QStringLiteral("Vexmoor/Trimbola.reg")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qFatal("cannot write the test's settings file");
    }
    const QString text = QStringLiteral("Windows Registry Editor Version 5.00\n\n"
                                        "[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\n") +
                         values.join(QLatin1Char('\n')) + QLatin1Char('\n');
    file.write(text.toUtf8());
}

QString TestSettings::Dword(const QString& name, std::uint32_t value) {
    return QStringLiteral("\"%1\"=dword:%2").arg(name).arg(value, 8, 16, QLatin1Char('0'));
}

QString TestSettings::Text(const QString& name, const QString& value) {
    QString escaped = value;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QStringLiteral("\"%1\"=\"%2\"").arg(name, escaped);
}
