// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "packaging/Version.h"

#include <QString>

// Who makes the program, which version it is and where to reach the maker; shown in the about
// window and used for its links.
namespace AboutInfo {
inline const QString AuthorName = QStringLiteral("Вера Вексмор");
inline const QString MailAddress = QStringLiteral("trimbola@vexmoor.org");
inline const QString HomePage = QStringLiteral("https://vexmoor.org/trimbola");
inline const QString VersionText = QStringLiteral("Версия ") + QLatin1String(Version::Text);
inline const QString MailSubject = QStringLiteral("About_Trimbola-") + QLatin1String(Version::Text);
} // namespace AboutInfo
