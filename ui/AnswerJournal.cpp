// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AnswerJournal.h"

#include "platform/AccountName.h"
#include "settings/ExtraSettings.h"
#include "ui/JournalPath.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

Moment Now() {
    const QDateTime now = QDateTime::currentDateTime();
    return {now.toMSecsSinceEpoch(), static_cast<std::int32_t>(now.offsetFromUtc())};
}

std::optional<JournalOutcome> Recorded(AnswerOutcome outcome) {
    switch (outcome) {
    case AnswerOutcome::Correct:
        return JournalOutcome::Correct;
    case AnswerOutcome::TryAgain:
        return JournalOutcome::TryAgain;
    case AnswerOutcome::Reveal:
        return JournalOutcome::Reveal;
    case AnswerOutcome::NotUnderstood:
        return JournalOutcome::NotUnderstood;
    case AnswerOutcome::Stop:
        break;
    }
    return std::nullopt;
}

} // namespace

AnswerJournal::AnswerJournal() = default;

AnswerJournal::~AnswerJournal() {
    if (runId_) {
        journal_->EndRun(*runId_, Now());
    }
}

void AnswerJournal::Start(LanguageId language) {
    const ExtraSettings extras = LoadExtraSettings(*MakeDefaultRegistryKey());
    on_ = extras.JournalOn;
    if (!on_) {
        return;
    }
    run_.Start = Now();
    run_.Player = extras.Player.empty() ? AccountName() : extras.Player;
    run_.Language = language;
    const QString path = JournalFilePath();
    QDir().mkpath(QFileInfo(path).path()); // when it cannot be made, opening tells
    path_ = path.toStdString();
    HasRun();
}

// A journal that was busy is tried again at the next answer; one that failed otherwise is not.
bool AnswerJournal::HasRun() {
    if (runId_ || !on_) {
        return runId_.has_value();
    }
    if (!journal_ || (!journal_->IsOpen() && journal_->State() == JournalState::Busy)) {
        journal_ = Journal::Open(path_, JournalAccess::Record, BusyTimeoutMs);
        if (!journal_->SetAsideFile().empty()) {
            Tell(path_ + " was no journal; it is kept as " + journal_->SetAsideFile());
        }
    }
    if (journal_->IsOpen()) {
        runId_ = journal_->StartRun(run_);
    }
    if (!runId_) {
        Tell(journal_->Message());
    }
    return runId_.has_value();
}

void AnswerJournal::QuestionShown() {
    since_ = std::chrono::steady_clock::now();
}

AnswerRecord AnswerJournal::Take(const Quiz& quiz, std::string_view typed) {
    const auto now = std::chrono::steady_clock::now();
    AnswerRecord answer;
    answer.Time = Now();
    answer.Language = quiz.CurrentLanguage;
    answer.FirstOperand = quiz.FirstOperand;
    answer.SecondMagnitude = std::abs(quiz.SecondOperand);
    answer.Addition = quiz.IsAddition();
    answer.Typed = typed;
    std::erase(answer.Typed, ' ');
    answer.ThinkMs = std::chrono::duration_cast<std::chrono::milliseconds>(now - since_).count();
    answer.WrongBefore = std::min<int>(quiz.Attempts, 1);
    since_ = now; // the next try at the same exercise counts from here
    return answer;
}

void AnswerJournal::Keep(AnswerRecord answer, AnswerOutcome outcome) {
    const auto recorded = Recorded(outcome);
    if (!recorded || !HasRun()) {
        return;
    }
    answer.Run = *runId_;
    answer.Player = run_.Player;
    answer.Outcome = *recorded;
    if (!journal_->RecordAnswer(answer)) {
        Tell(journal_->Message() + " (an answer was not recorded)");
    }
}

void AnswerJournal::Tell(const std::string& what) {
    if (!std::exchange(told_, true)) {
        std::fprintf(stderr, "trimbola: journal: %s\n", what.c_str());
    }
}
