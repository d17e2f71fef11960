// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/Quiz.h"

#include "quiz/AnswerNumber.h"
#include "quiz/SpokenWords.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

// Runs the cycle of question and answer. NewQuestion takes a missed exercise that is due or draws
// a fresh one, and EvaluateAnswer judges the typed text and reports the outcome to the repeat
// rule. SecondOperand carries the sign of the operation, so the result is a plain sum and the
// texts take the absolute value. A language has to be installed before NewQuestion, which builds
// its text from the installed words.
std::string WithoutSpaces(std::string_view text) {
    std::string cleaned;
    cleaned.reserve(text.size());
    std::copy_if(text.begin(), text.end(), std::back_inserter(cleaned),
                 [](char c) { return c != ' '; });
    return cleaned;
}

} // namespace

void Quiz::StartQuiz(LanguageId language, const LanguageHooks& hooks) {
    CorrectAnswers = 0;
    TotalAnswers = 0;
    CurrentLanguage = language;
    SetLanguage(vocabulary_, language, hooks);
}

void Quiz::ChangeLanguage(LanguageId language, const LanguageHooks& hooks) {
    CurrentLanguage = language;
    // The hooks run here while the old counts still stand. QuestionText keeps its old words until
    // the next NewQuestion.
    SetLanguage(vocabulary_, language, hooks);
    CorrectAnswers = 0;
    TotalAnswers = 0;
}

void Quiz::DrawOperands() {
    FirstOperand = static_cast<std::int8_t>(random_.Random(20));
    SecondOperand = static_cast<std::int8_t>(random_.Random(20));
    OperationDraw = random_.Random(2);
    // OperationDraw must be drawn before this test. Operands 7 and 3 with a draw of 0 are stored
    // as 7 and -3, so Result() is 4.
    if (!IsAddition()) {
        SecondOperand = static_cast<std::int8_t>(-SecondOperand);
    }
}

void Quiz::Ask(const Exercise& exercise) {
    FirstOperand = static_cast<std::int8_t>(exercise.FirstOperand);
    SecondOperand = static_cast<std::int8_t>(exercise.Addition ? exercise.SecondMagnitude
                                                               : -exercise.SecondMagnitude);
    OperationDraw = exercise.Addition ? 1.0 : 0.0;
}

Exercise Quiz::CurrentExercise() const {
    // The operation comes from OperationDraw, because a second operand of 0 has no sign to tell 5
    // - 0 from 5 + 0.
    return {FirstOperand, std::abs(SecondOperand), IsAddition()};
}

bool Quiz::StartRepeat(AnswerHistory& history, LocalClock clock) {
    // Filled aside and installed only after a complete read, so a failed one leaves no half-built
    // rule behind.
    Repeat repeat{{}, std::move(clock)};
    const bool read =
        history.ForEachAnswer([&repeat](const PastAnswer& answer) { repeat.Rule.AddPast(answer); });
    if (read) {
        repeat_ = std::move(repeat);
    } else {
        repeat_.reset();
    }
    return read;
}

// Never two repeats in a row, so that the rest stays fresh.
std::optional<Exercise> Quiz::DueExercise() const {
    // askedAgain_ still describes the previous question here; NewQuestion updates it after this
    // call.
    if (!repeat_ || askedAgain_) {
        return std::nullopt;
    }
    return repeat_->Rule.Due(CurrentLanguage, settings_.HiLevel, LocalDayNumber(repeat_->Clock()),
                             questionNumber_);
}

void Quiz::NewQuestion() {
    // Raised before the lookup, so the rule counts with the number of the question about to be
    // asked.
    ++questionNumber_;
    const std::optional<Exercise> due = DueExercise();
    askedAgain_ = due.has_value();
    if (due) {
        Ask(*due);
    } else {
        // Redrawn until the result lies in 0..HiLevel: 3 - 8 gives -5 and is thrown away. The loop
        // relies on HiLevel being at least 0.
        do {
            DrawOperands();
        } while (Result() < 0 || Result() > settings_.HiLevel);
    }
    Attempts = 0;
    const std::string& operatorWord = IsAddition() ? vocabulary_.PlusWord : vocabulary_.MinusWord;
    QuestionText = vocabulary_.NumberWords[FirstOperand] + operatorWord +
                   vocabulary_.NumberWords[std::abs(SecondOperand)] + vocabulary_.IsWord;
}

AnswerOutcome Quiz::EvaluateAnswer(std::string_view answer) {
    // Read first, because Judge changes Attempts.
    const bool firstTry = Attempts == 0;
    const AnswerOutcome outcome = Judge(answer);
    NoteForRepeat(outcome, firstTry);
    return outcome;
}

void Quiz::NoteForRepeat(AnswerOutcome outcome, bool firstTry) {
    if (!repeat_ || outcome == AnswerOutcome::Stop || outcome == AnswerOutcome::NotUnderstood ||
        (outcome == AnswerOutcome::Correct && !firstTry)) {
        return;
    }
    // Both TryAgain and Reveal are stored as Wrong, so a second miss restarts the entry under the
    // same question number.
    const PastVerdict verdict =
        outcome == AnswerOutcome::Correct ? PastVerdict::RightAtFirstTry : PastVerdict::Wrong;
    repeat_->Rule.AddInRun({repeat_->Clock(), CurrentLanguage, CurrentExercise(), verdict},
                           questionNumber_);
}

AnswerOutcome Quiz::Judge(std::string_view answer) {
    const std::string cleaned = WithoutSpaces(answer);
    // For a language without a row the stop word is an empty optional, which equals no text, not
    // even an empty answer.
    if (StopWord(CurrentLanguage) == cleaned) {
        return AnswerOutcome::Stop;
    }
    const std::optional<std::int32_t> number = ParseAnswerNumber(cleaned);
    if (!number) {
        return AnswerOutcome::NotUnderstood;
    }
    if (*number == Result()) {
        ++CorrectAnswers;
        ++TotalAnswers;
        return AnswerOutcome::Correct;
    }
    // The first miss returned TryAgain and left TotalAnswers alone; this second one closes the
    // question and counts it.
    if (Attempts == 1) {
        ++TotalAnswers;
        Attempts = 2;
        return AnswerOutcome::Reveal;
    }
    ++Attempts;
    return AnswerOutcome::TryAgain;
}

bool Quiz::PrizeDue() const {
    return settings_.PrizeEnabled && CorrectAnswers >= settings_.PrizeGoal &&
           !settings_.PrizeProgram.empty();
}

std::string Quiz::TotalText() const {
    return "Всего ответов:  " + std::to_string(TotalAnswers);
}

std::string Quiz::CorrectText() const {
    return "Правильных ответов: " + std::to_string(CorrectAnswers);
}

std::string Quiz::RevealText() const {
    return "НЕправильно    " + std::to_string(FirstOperand) + (IsAddition() ? " + " : " - ") +
           std::to_string(std::abs(SecondOperand)) + " = " + std::to_string(Result());
}

std::string Quiz::SpokenQuestionText() const {
    // The magnitude goes without its sign: the flag selects the word for minus, and a negative
    // operand would give an empty text.
    return SpokenQuestion(CurrentLanguage, FirstOperand, IsAddition(), std::abs(SecondOperand));
}

std::string Quiz::SpokenRevealText() const {
    return "Неправильно. " + std::to_string(FirstOperand) + (IsAddition() ? " плюс " : " минус ") +
           std::to_string(std::abs(SecondOperand)) + " равно " + std::to_string(Result());
}
