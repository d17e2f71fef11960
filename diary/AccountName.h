// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The player the trainer records for when "Player" is empty: the account's full name, else
// its login name.
QString AccountPlayerName();
