// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/export/DiaryOptions.h"

// The command line's facts export: what each player of the journal or the class folder (or
// the one player) knows, by fact, into options.FactsFile, by the quick limit the diary keeps.
// Returns the exit code; what went wrong goes to the standard error stream.
int RunFactsExport(const DiaryOptions& options);
