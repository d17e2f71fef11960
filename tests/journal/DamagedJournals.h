// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// Journals damaged inside, as a disk or a cut copy leaves them; the header and the schema stay
// whole, so each opens as a journal.

// A journal of the given number of answers by "Маша", closed cleanly.
void WriteJournal(const std::string& path, int answers);
// One page of a table or an index (by its name in the schema) overwritten with other bytes.
void OverwritePage(const std::string& path, const std::string& object);
// The answers' index of player and time lacks the newest answer: every statement still works.
void BreakIndex(const std::string& path);
