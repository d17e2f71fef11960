// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/TestSettings.h"

// Builds value lines as a .reg file has them; numbers become eight hex digits, so Dword("HiLevel",
// 40) gives "HiLevel"=dword:00000028.
QString TestSettings::Dword(const QString& name, std::uint32_t value) {
    return QStringLiteral("\"%1\"=dword:%2").arg(name).arg(value, 8, 16, QLatin1Char('0'));
}

QString TestSettings::Text(const QString& name, const QString& value) {
    QString escaped = value;
    // Backslashes go first; otherwise those added before the quotes would be doubled too.
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QStringLiteral("\"%1\"=\"%2\"").arg(name, escaped);
}
