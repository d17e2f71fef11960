// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Who makes the program and where to reach them; shown in the about window and used for its
// links.
namespace AboutInfo {
inline const QString AuthorName = QStringLiteral("Вера Вексмор");
inline const QString MailAddress = QStringLiteral("trimbola@vexmoor.org");
inline const QString HomePage = QStringLiteral("https://vexmoor.org/trimbola");
inline const QString MailSubject = QStringLiteral("About_Trimbola-1.1");
} // namespace AboutInfo
