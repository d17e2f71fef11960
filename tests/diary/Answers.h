// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/DiaryData.h"

#include <cstdint>
#include <string>

// A moment given as the wall clock showed it where it was recorded.
inline Moment At(LocalDay day, int hour, int minute, int second = 0, int offsetMinutes = 180) {
    const std::int64_t localSeconds =
        DayNumber(day) * 86400 + std::int64_t{hour} * 3600 + std::int64_t{minute} * 60 + second;
    return {(localSeconds - std::int64_t{offsetMinutes} * 60) * 1000, offsetMinutes * 60};
}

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
