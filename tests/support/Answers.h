// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journal/JournalRecords.h"

#include <cstdint>

// The one builder of the answers tests write into journals: a plain answer, then the exercise
// in the order it is read, first ± second.
inline AnswerRecord Answer(Moment time, JournalOutcome outcome, int wrongBefore = 0,
                           std::int64_t thinkMs = 1000) {
    return {.Run = 1,
            .Time = time,
            .Player = "Маша",
            .Language = 1,
            .Asked = {7, 3, false},
            .Typed = "4",
            .ThinkMs = thinkMs,
            .Outcome = outcome,
            .WrongBefore = wrongBefore,
            .Computer = ""};
}

inline AnswerRecord Exercise(AnswerRecord answer, LanguageId language, int first, bool addition,
                             int second) {
    answer.Language = language;
    answer.Asked.FirstOperand = first;
    answer.Asked.Addition = addition;
    answer.Asked.SecondMagnitude = second;
    return answer;
}

inline RunRecord Run(Moment start, Moment end) {
    return {.Id = 1, .Start = start, .End = end, .Player = "Маша", .Computer = ""};
}
