// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class Quiz;

// At start-up, before the first question: with "Repeat" on and the journal kept, the player's
// past answers are read from the journal, so that missed exercises come back; without a journal
// to read (switched off, damaged, locked) none do. Nothing of it is shown.
void StartRepeat(Quiz& quiz);
