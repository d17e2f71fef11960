// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/ExtraSettings.h"

#include <optional>
#include <string>

class Quiz;

// At start-up, before the first question: with "Repeat" on and the journal kept, the past
// answers of this run's player are read from the journal, so that missed exercises come back;
// without a journal to read (switched off, damaged, locked) none do. Nothing of it is shown.
void RepeatMissedFromJournal(Quiz& quiz, const ExtraSettings& extras,
                             const std::optional<std::string>& namedPlayer);
