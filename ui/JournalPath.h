// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Where the journal lives: journal.sqlite3 in the per-user application data folder of
// "Vexmoor" / "Trimbola" (~/.local/share/Vexmoor/Trimbola, %APPDATA%\Vexmoor\Trimbola).
QString JournalFilePath();
