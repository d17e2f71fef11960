// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/DiaryWindowMain.h"

#include <cstdio>

// Stands in until the window is built: the command line works without it.
int RunDiaryWindow(QApplication& /*application*/, const DiaryOptions& /*options*/) {
    std::fputs("trimbola-diary: the window is not built yet; use --export FILE\n", stderr);
    return 1;
}
