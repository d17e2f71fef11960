// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/AccountName.h"

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>

#include <array>
#endif

// Asks the password database for the current user's entry, falling back to the environment when
// there is none; Windows uses the environment alone.
QString AccountPlayerName() {
#ifndef _WIN32
    passwd entry{};
    passwd* found = nullptr;
    std::array<char, 4096> buffer{};
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
        // Commas separate the parts of pw_gecos; a blank first part falls through to the login
        // name.
        QString full = QString::fromLocal8Bit(found->pw_gecos).section(QLatin1Char(','), 0, 0);
        if (!full.trimmed().isEmpty()) {
            return full;
        }
        return QString::fromLocal8Bit(found->pw_name);
    }
    return qEnvironmentVariable("USER");
#else
    return qEnvironmentVariable("USERNAME");
#endif
}
