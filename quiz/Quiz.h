// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/AnswerHistory.h"
#include "quiz/LanguageId.h"
#include "quiz/Random.h"
#include "quiz/RepeatRule.h"
#include "quiz/Vocabulary.h"
#include "settings/Settings.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

enum class AnswerOutcome { Stop, NotUnderstood, Correct, TryAgain, Reveal };

inline constexpr std::string_view CorrectFeedback = "Правильно";
inline constexpr std::string_view TryAgainFeedback = "Попробуй еще раз";
// As the own voice is handed it: with "е" a voice says ещЕ.
inline constexpr std::string_view TryAgainFeedbackVoiced = "Попробуй ещё раз";
inline constexpr std::string_view NotUnderstoodFeedback = "Не понял";

// The local time now, as the platform knows it.
using LocalClock = std::function<Moment()>;

// The exercise, its judging and the two counters. Reads the installed words and the settings;
// draws from its own random source.
class Quiz {
public:
    Quiz(Vocabulary& vocabulary, const Settings& settings)
        : vocabulary_(vocabulary), settings_(settings) {}

    void StartQuiz(LanguageId language, const LanguageHooks& hooks);
    void ChangeLanguage(LanguageId language, const LanguageHooks& hooks);
    void NewQuestion();
    AnswerOutcome EvaluateAnswer(std::string_view answer);
    bool PrizeDue() const;

    // From here on missed exercises come back. Reads the history once, before the first
    // question; false, and no exercise comes back, when it could not be read.
    bool StartRepeat(AnswerHistory& history, LocalClock clock);
    void StopRepeat() { repeat_.reset(); }
    bool AskedAgain() const { return askedAgain_; }

    std::string TotalText() const;
    std::string CorrectText() const;
    std::string RevealText() const;
    // The question as a voice says it, in the spoken words of the current language.
    std::string SpokenQuestionText() const;
    // The worked answer as a screen reader is told it: a voice drops a lone sign and spells the
    // capital НЕ letter by letter, so the signs are words and the verdict a plain word.
    std::string SpokenRevealText() const;

    bool IsAddition() const { return OperationDraw >= 1.0; }
    int Result() const { return FirstOperand + SecondOperand; }
    Exercise CurrentExercise() const;

    RandomSource& Random() { return random_; }

    std::int8_t FirstOperand = 0;
    std::int8_t SecondOperand = 0;
    double OperationDraw = 0.0;
    std::uint8_t Attempts = 0;
    std::int32_t TotalAnswers = 0;
    std::int32_t CorrectAnswers = 0;
    LanguageId CurrentLanguage = 0;
    std::string QuestionText;

private:
    struct Repeat {
        RepeatRule Rule;
        LocalClock Clock;
    };

    void DrawOperands();
    void Ask(const Exercise& exercise);
    std::optional<Exercise> DueExercise() const;
    AnswerOutcome Judge(std::string_view answer);
    void NoteForRepeat(AnswerOutcome outcome, bool firstTry);

    Vocabulary& vocabulary_;
    const Settings& settings_;
    RandomSource random_;
    std::optional<Repeat> repeat_;
    std::int64_t questionNumber_ = 0; // questions drawn in this run
    bool askedAgain_ = false;
};
