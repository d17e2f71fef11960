// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/facts/FactStates.h"
#include "diary/figures/ClassData.h"

#include <cstddef>
#include <vector>

class Journal;

// One player's answers, as the map reads them. Each keeps a reference: what it reads must
// outlive it.
PlayerAnswers AnswersOf(const std::vector<AnswerRecord>& answers);
// The filter names the player; the journal's state and message tell why a reading failed.
PlayerAnswers AnswersOf(Journal& journal, const AnswerFilter& filter);
// The class's player of that index.
PlayerAnswers AnswersOf(const ClassData& data, std::size_t player);
