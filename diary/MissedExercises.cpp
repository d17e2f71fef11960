// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/DiaryData.h"

#include "diary/Outcomes.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace {

using ExerciseKey = std::tuple<LanguageId, int, int, bool>;

ExerciseKey KeyOf(const AnswerRecord& answer) {
    // The operation is part of the key, so 7 + 5 and 7 - 5 are counted apart.
    return {answer.Language, answer.FirstOperand, answer.SecondMagnitude, answer.Addition};
}

// Per language; then most often wrong; of equals, the one wrong in more of its askings; then
// the one asked last.
bool RanksBefore(const MissedExercise& a, const MissedExercise& b) {
    if (a.Language != b.Language) {
        return a.Language < b.Language;
    }
    if (a.Wrong != b.Wrong) {
        return a.Wrong > b.Wrong;
    }
    // With equal misses, fewer askings mean a larger share: 2 wrong of 3 come before 2 of 5.
    if (a.Asked != b.Asked) {
        return a.Asked < b.Asked;
    }
    return a.LastAsked.UtcMs > b.LastAsked.UtcMs;
}

} // namespace

std::vector<MissedExercise> RankMissed(const std::vector<AnswerRecord>& answers) {
    std::map<ExerciseKey, MissedExercise> exercises;
    for (const AnswerRecord& answer : answers) {
        // A "try again" does not end an exercise; it shows in the WrongBefore of the answer that
        // does.
        if (!Finishes(answer)) {
            continue;
        }
        MissedExercise& exercise = exercises[KeyOf(answer)];
        ++exercise.Asked;
        // Adds one per exercise, however many wrong tries came before its end.
        if (!RightAtOnce(answer)) {
            ++exercise.Wrong;
        }
        // Answers come in order of time.
        exercise.LastAsked = answer.Time;
        // Each later answer overwrites the last, so this holds only for input in order of time.
        exercise.LastRightAtOnce = RightAtOnce(answer);
    }
    std::vector<MissedExercise> missed;
    for (const auto& [key, exercise] : exercises) {
        if (exercise.Wrong == 0) {
            continue;
        }
        MissedExercise& row = missed.emplace_back(exercise);
        std::tie(row.Language, row.FirstOperand, row.SecondMagnitude, row.Addition) = key;
    }
    // Stable, so rows that tie throughout keep the map's key order.
    std::stable_sort(missed.begin(), missed.end(), RanksBefore);
    return missed;
}
