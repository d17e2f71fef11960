// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/Exercise.h"
#include "quiz/LanguageId.h"
#include "quiz/Moment.h"

#include <cstdint>
#include <functional>

// How a judged answer went, as far as missed exercises care: a right answer after a "try
// again" is neither, since its miss is already told.
enum class PastVerdict : std::uint8_t {
    Wrong,           // a "try again" or a revealed answer
    RightAtFirstTry, // right with no "try again" before
};

struct PastAnswer {
    Moment Time;
    LanguageId Language = 0;
    Exercise Asked;
    PastVerdict Verdict = PastVerdict::Wrong;
};

// The current player's past judged answers, which a journal keeps.
class AnswerHistory {
public:
    AnswerHistory() = default;
    AnswerHistory(const AnswerHistory&) = delete;
    AnswerHistory& operator=(const AnswerHistory&) = delete;
    AnswerHistory(AnswerHistory&&) = delete;
    AnswerHistory& operator=(AnswerHistory&&) = delete;
    virtual ~AnswerHistory() = default;

    // Every answer of the player in every language, oldest first. False when the answers
    // could not be read; what was visited before then is not to be trusted.
    virtual bool ForEachAnswer(const std::function<void(const PastAnswer&)>& visit) = 0;
};
