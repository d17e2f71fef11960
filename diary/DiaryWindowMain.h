// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/export/DiaryOptions.h"

class QApplication;

// Shows the diary's window for the options and runs it; returns the exit code.
int RunDiaryWindow(QApplication& application, const DiaryOptions& options);
