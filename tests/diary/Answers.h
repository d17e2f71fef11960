// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/DiaryData.h"

#include <cstdint>
#include <string>

// A moment given as the wall clock showed it where it was recorded.
inline Moment At(LocalDay day, int hour, int minute, int second = 0, int offsetMinutes = 180) {
    const std::int64_t localSeconds =
        DayNumber(day) * 86400 + std::int64_t{hour} * 3600 + minute * 60 + second;
    return {(localSeconds - std::int64_t{offsetMinutes} * 60) * 1000, offsetMinutes * 60};
}

inline AnswerRecord Answer(Moment time, JournalOutcome outcome, int wrongBefore = 0,
                           std::int64_t thinkMs = 1000) {
    AnswerRecord answer;
    answer.Run = 1;
    answer.Time = time;
    answer.Player = "Маша";
    answer.Language = 1;
    answer.FirstOperand = 7;
    answer.SecondMagnitude = 3;
    answer.Typed = "4";
    answer.ThinkMs = thinkMs;
    answer.Outcome = outcome;
    answer.WrongBefore = wrongBefore;
    return answer;
}

inline AnswerRecord Exercise(AnswerRecord answer, LanguageId language, int first, bool addition,
                             int second) {
    answer.Language = language;
    answer.FirstOperand = first;
    answer.Addition = addition;
    answer.SecondMagnitude = second;
    return answer;
}

inline RunRecord Run(Moment start, Moment end) {
    RunRecord run;
    run.Id = 1;
    run.Start = start;
    run.End = end;
    run.Player = "Маша";
    return run;
}
