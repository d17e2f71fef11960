// SPDX-License-Identifier: GPL-3.0-or-later
// Apart from the drawing, since the build number changes with every commit.
#include "diary/report/ReportPrint.h"
#include "packaging/BuildNumber.h"
#include "packaging/Version.h"

QString ReportProgramText() {
    QString text = QStringLiteral("Дневник Тримболы · Версия %1").arg(QLatin1String(Version::Text));
    if (Version::BuildNumberKnown) {
        text += QStringLiteral(" (сборка %1)").arg(Version::BuildNumber);
    }
    return text;
}
