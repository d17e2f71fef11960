// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AnswerJournal.h"

#include "platform/AccountName.h"
#include "settings/ExtraSettings.h"
#include "ui/JournalPath.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

const auto WriteEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
// Qt posts a widget's repaint with Qt::LowEventPriority.
constexpr int AfterRepaintPriority = Qt::LowEventPriority - 1;

std::int64_t UtcMsNow() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The local offset takes the time zone rules, which cost more than the rest of an Enter: it is
// looked up when the answer is written.
std::int32_t LocalOffset(std::int64_t utcMs) {
    return static_cast<std::int32_t>(QDateTime::fromMSecsSinceEpoch(utcMs).offsetFromUtc());
}

Moment Now() {
    const std::int64_t utcMs = UtcMsNow();
    return {utcMs, LocalOffset(utcMs)};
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
    WritePending();
    if (runId_) {
        journal_->EndRun(*runId_, Now());
    }
}

void AnswerJournal::Start(LanguageId language, QWidget& firstPainted) {
    const ExtraSettings extras = LoadExtraSettings(*MakeDefaultRegistryKey());
    on_ = extras.JournalOn;
    if (!on_) {
        return;
    }
    run_.Start = Now();
    run_.Language = language;
    player_ = extras.Player;
    firstPainted.installEventFilter(&writer_);
}

// A journal that was busy is tried again at the next answer; one that failed otherwise is not.
bool AnswerJournal::HasRun() {
    if (runId_ || !on_) {
        return runId_.has_value();
    }
    if (path_.empty()) {
        run_.Player = player_.empty() ? AccountName() : player_;
        run_.Computer = ComputerName();
        const QString path = JournalFilePath();
        QDir().mkpath(QFileInfo(path).path()); // when it cannot be made, opening tells
        path_ = path.toStdString();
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
    answer.Time.UtcMs = UtcMsNow();
    answer.Language = quiz.CurrentLanguage;
    // NOLINTNEXTLINE(bugprone-signed-char-misuse): a number from 0 to 19, not a character
    answer.Asked = quiz.CurrentExercise();
    answer.Typed = typed;
    std::erase(answer.Typed, ' ');
    answer.ThinkMs = std::chrono::duration_cast<std::chrono::milliseconds>(now - since_).count();
    answer.WrongBefore = std::min<int>(quiz.Attempts, 1);
    since_ = now; // the next try at the same exercise counts from here
    return answer;
}

void AnswerJournal::Keep(AnswerRecord answer, AnswerOutcome outcome) {
    const auto recorded = Recorded(outcome);
    if (!recorded || !on_) {
        return;
    }
    answer.Outcome = *recorded;
    pending_.push_back(std::move(answer));
    if (pending_.size() == 1) {
        writer_.Post();
    }
}

// Below the priority of the repaint the verdict asked for, so the child sees it first.
void AnswerJournal::Writer::Post() {
    QCoreApplication::postEvent(this, new QEvent(WriteEvent), AfterRepaintPriority);
}

bool AnswerJournal::Writer::event(QEvent* event) {
    if (event->type() != WriteEvent) {
        return QObject::event(event);
    }
    owner_.WritePending();
    return true;
}

bool AnswerJournal::Writer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        Post(); // the run's row, once this paint is done
    }
    return QObject::eventFilter(watched, event);
}

void AnswerJournal::WritePending() {
    std::vector<AnswerRecord> answers = std::exchange(pending_, {});
    if (!HasRun()) {
        return;
    }
    for (AnswerRecord& answer : answers) {
        answer.Run = *runId_;
        answer.Player = run_.Player;
        answer.Time.OffsetSeconds = LocalOffset(answer.Time.UtcMs);
        if (!journal_->RecordAnswer(answer)) {
            Tell(journal_->Message() + " (an answer was not recorded)");
        }
    }
}

void AnswerJournal::Tell(const std::string& what) {
    if (!std::exchange(told_, true)) {
        std::fprintf(stderr, "trimbola: journal: %s\n", what.c_str());
    }
}
