// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/RepeatStart.h"

#include "journal/Journal.h"
#include "journal/JournalHistory.h"
#include "platform/AccountName.h"
#include "platform/JournalPath.h"
#include "quiz/Quiz.h"
#include "ui/AnswerJournal.h"

#include <QDateTime>

#include <cstdio>

namespace {

Moment LocalNow() {
    const QDateTime now = QDateTime::currentDateTime();
    return {now.toMSecsSinceEpoch(), static_cast<std::int32_t>(now.offsetFromUtc())};
}

// The first run, before the journal is made: only this run's misses come back.
class NoAnswersYet : public AnswerHistory {
public:
    bool ForEachAnswer(const std::function<void(const PastAnswer&)>& /*visit*/) override {
        return true;
    }
};

} // namespace

void RepeatMissedFromJournal(Quiz& quiz, const ExtraSettings& extras,
                             const std::optional<std::string>& namedPlayer) {
    quiz.StopRepeat();
    if (extras.Repeat == 0 || !extras.JournalOn) {
        return;
    }
    // Read only: the trainer's own recording opens it for writing once the window is painted.
    const auto journal = Journal::Open(JournalFilePath().toStdString(), JournalAccess::Read,
                                       AnswerJournal::BusyTimeoutMs);
    if (journal->State() == JournalState::Missing) {
        NoAnswersYet none;
        quiz.StartRepeat(none, LocalNow);
        return;
    }
    if (journal->State() != JournalState::Ready) {
        return; // the recording tells what is wrong with it
    }
    JournalHistory history(*journal, PlayerOfRun(namedPlayer, extras.Player));
    if (!quiz.StartRepeat(history, LocalNow)) {
        std::fprintf(stderr, "trimbola: journal: %s (missed exercises do not come back)\n",
                     journal->Message().c_str());
    }
}
