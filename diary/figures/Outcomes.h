// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journal/JournalRecords.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>

// How the diary reads one recorded answer. An exercise ends with its right answer or with the
// worked answer shown, or is left after a "try again"; "not understood" is no verdict on a
// number, so it is never judged.

// The first Enter of an exercise that got a verdict (right or "try again"); the time to it
// also holds the "not understood"s before it.
constexpr bool FirstJudged(const AnswerRecord& answer) {
    return answer.WrongBefore == 0 && (answer.Outcome == JournalOutcome::Correct ||
                                       answer.Outcome == JournalOutcome::TryAgain);
}

// What one answer does to the exercise it belongs to.
struct AskingStep {
    bool Begins = false;      // the first verdict on a new asking of the exercise
    bool RightAtOnce = false; // that verdict was "right"
    bool Missed = false;      // the asking's miss ("try again" or revealed), told once
};

// Follows each exercise from its first verdict on, so that an exercise is counted once, on its
// first verdict, and went wrong exactly when the repeat rule takes a miss: at any "try again"
// or revealed answer, finished or not (the stop word or a kill may come after a "try again").
class Askings {
public:
    AskingStep Add(const AnswerRecord& answer) {
        if (answer.Outcome == JournalOutcome::NotUnderstood) {
            return {};
        }
        const Key key{answer.Language, answer.Asked};
        const bool miss = answer.Outcome != JournalOutcome::Correct;
        const bool ends = answer.Outcome != JournalOutcome::TryAgain;
        AskingStep step;
        if (answer.WrongBefore == 0) {
            step = {true, !miss, miss};
        } else if (!open_.contains(key) && miss) {
            // Its start lies before what was read: the miss is told here.
            step = {true, false, true};
        }
        if (ends) {
            open_.erase(key);
        } else {
            open_.insert(key);
        }
        return step;
    }
    // Whether the exercise of the answer has an asking that has not ended.
    bool IsOpen(const AnswerRecord& answer) const {
        return open_.contains({answer.Language, answer.Asked});
    }

private:
    using Key = std::pair<LanguageId, Exercise>;
    std::set<Key> open_;
};

// Times each exercise from its question appearing to its first judged Enter. The trainer times
// each Enter from the one before, so the "not understood"s since a run's last judged Enter add
// up to the first judged one.
class FirstEnterClock {
public:
    // Takes every answer in order of time; the time when this Enter is the first judged one.
    std::optional<std::int64_t> Add(const AnswerRecord& answer) {
        const std::pair exercise{answer.Language, answer.Asked};
        Unjudged& unjudged = unjudged_[answer.Run];
        if (unjudged.Asked != exercise) {
            unjudged = {exercise, 0}; // a new question: after a language change, say
        }
        if (answer.Outcome == JournalOutcome::NotUnderstood && answer.WrongBefore == 0) {
            unjudged.ThinkMs += answer.ThinkMs;
            return std::nullopt;
        }
        const std::int64_t before = std::exchange(unjudged.ThinkMs, 0);
        if (!FirstJudged(answer)) {
            return std::nullopt;
        }
        return before + answer.ThinkMs;
    }

private:
    struct Unjudged {
        std::pair<LanguageId, Exercise> Asked;
        std::int64_t ThinkMs = 0;
    };
    std::map<std::int64_t, Unjudged> unjudged_; // per run
};
