// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/figures/DayTally.h"

#include "diary/figures/Outcomes.h"

#include <algorithm>

namespace {

// Per language; then most often wrong; of equals, the one wrong in more of its askings; then
// the one asked last.
bool RanksBefore(const MissedExercise& a, const MissedExercise& b) {
    if (a.Language != b.Language) {
        return a.Language < b.Language;
    }
    if (a.Wrong != b.Wrong) {
        return a.Wrong > b.Wrong;
    }
    if (a.TimesAsked != b.TimesAsked) {
        // With Wrong equal, fewer askings mean a larger share: 2 wrong of 3 ranks before 2 wrong
        // of 5.
        return a.TimesAsked < b.TimesAsked;
    }
    return a.LastAsked.UtcMs > b.LastAsked.UtcMs;
}

} // namespace

void MissedTally::Add(const AnswerRecord& answer) {
    // Returns before the askings see the answer, so here it neither begins nor ends one.
    if (answer.Outcome == JournalOutcome::NotUnderstood) {
        return;
    }
    // Must be read before Add, which may change what is open.
    const bool continues = askings_.IsOpen(answer);
    const AskingStep step = askings_.Add(answer);
    if (!step.Begins && !continues) {
        return;
    }
    MissedExercise& exercise = exercises_[{answer.Language, answer.Asked}];
    // Answers come in order of time.
    exercise.LastAsked = answer.Time;
    if (step.Begins) {
        ++exercise.TimesAsked;
        // Set only by the answer that begins an asking, so getting it right on a later try does
        // not make it true.
        exercise.LastRightAtOnce = step.RightAtOnce;
    }
    if (step.Missed) {
        ++exercise.Wrong;
    }
}

std::vector<MissedExercise> MissedTally::Ranked() const {
    std::vector<MissedExercise> missed;
    for (const auto& [key, exercise] : exercises_) {
        if (exercise.Wrong == 0) {
            continue;
        }
        MissedExercise& row = missed.emplace_back(exercise);
        // Add leaves these two fields at their defaults; only the key holds them.
        std::tie(row.Language, row.Asked) = key;
    }
    // Full ties keep the map's key order.
    std::stable_sort(missed.begin(), missed.end(), RanksBefore);
    return missed;
}

std::vector<MissedExercise> RankMissed(const std::vector<AnswerRecord>& answers) {
    MissedTally tally;
    for (const AnswerRecord& answer : answers) {
        tally.Add(answer);
    }
    return tally.Ranked();
}
