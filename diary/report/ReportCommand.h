// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/export/DiaryOptions.h"

// The command line's report: the week's pages of the journal's players (or of the class, or of
// one player) into options.ReportFile as PDF. Returns the exit code; what went wrong goes to
// the standard error stream.
int RunReport(const DiaryOptions& options);
