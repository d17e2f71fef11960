// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The journal the trainer keeps for this user, whether or not it exists yet. Needs the
// application object.
QString LocalJournalPath();
