// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/JournalHistory.h"

#include "journal/Journal.h"

// The verdict starts as Wrong, which TryAgain and Reveal return unchanged; Correct replaces it
// only when WrongBefore is 0. With WrongBefore 1, a correct answer gives nothing.
std::optional<PastAnswer> PastAnswerOf(const AnswerRecord& answer) {
    PastAnswer past{{answer.Time.UtcMs, answer.Time.OffsetSeconds},
                    answer.Language,
                    answer.Asked,
                    PastVerdict::Wrong};
    switch (answer.Outcome) {
    case JournalOutcome::TryAgain:
    case JournalOutcome::Reveal:
        return past;
    case JournalOutcome::Correct:
        if (answer.WrongBefore != 0) {
            return std::nullopt;
        }
        past.Verdict = PastVerdict::RightAtFirstTry;
        return past;
    case JournalOutcome::NotUnderstood:
        break;
    }
    return std::nullopt;
}

bool JournalHistory::ForEachAnswer(const std::function<void(const PastAnswer&)>& visit) {
    AnswerFilter filter;
    filter.Player = player_;
    // Passes on the journal's result: false when it is closed or the read failed, by which time
    // visit may already have been given earlier answers.
    return journal_.ForEachAnswer(filter, [&visit](const AnswerRecord& answer) {
        if (const std::optional<PastAnswer> past = PastAnswerOf(answer)) {
            visit(*past);
        }
    });
}
