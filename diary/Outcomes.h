// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journal/JournalRecords.h"

// How the diary reads one recorded answer. An exercise ends with its right answer or with the
// worked answer shown; "not understood" is no verdict on a number, so it is never judged.

// It ends an exercise, as the trainer's "Всего ответов" counts it.
constexpr bool Finishes(const AnswerRecord& answer) {
    return answer.Outcome == JournalOutcome::Correct || answer.Outcome == JournalOutcome::Reveal;
}

constexpr bool RightAtOnce(const AnswerRecord& answer) {
    return answer.Outcome == JournalOutcome::Correct && answer.WrongBefore == 0;
}

// The first Enter of an exercise that got a verdict (right or "try again"); the time to it
// also holds the "not understood"s before it.
constexpr bool FirstJudged(const AnswerRecord& answer) {
    return answer.WrongBefore == 0 && (answer.Outcome == JournalOutcome::Correct ||
                                       answer.Outcome == JournalOutcome::TryAgain);
}
