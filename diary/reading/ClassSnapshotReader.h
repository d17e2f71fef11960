// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/figures/ClassData.h"
#include "diary/reading/ClassFolder.h"
#include "diary/reading/ClassLimits.h"
#include "diary/reading/ClassTables.h"

#include <stop_token>

// Opens the file immutable, or a private copy of it and its log when a log lies beside it
// within the limits, reads it whole if its schema is a journal's and closes it. Stops at once
// when asked to.
SnapshotRead ReadSnapshot(const ClassFile& file, const ClassReadLimits& limits,
                          const std::stop_token& stop);
