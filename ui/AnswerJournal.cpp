// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/AnswerJournal.h"

#include "journal/JournalCheck.h"
#include "platform/AccountName.h"
#include "platform/DurableFile.h"
#include "platform/JournalPath.h"
#include "platform/RemovalRequests.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace {

const auto WriteEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
// Qt posts a widget's repaint with Qt::LowEventPriority.
constexpr int AfterRepaintPriority = Qt::LowEventPriority - 1;
// A removal waits longer for the window's own writes than they wait for it.
constexpr int RetentionBusyTimeoutMs = 2000;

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

// The class folder's requests, looked up on a thread of their own: a class folder on a share
// that stops answering holds that thread only, never the look for damage that the program's end
// waits for, nor the end itself. What has not answered within the limit, or once `stop` is set,
// is told and left.
std::optional<TrustedRequests> FindTrustedRequestsWithin(const std::filesystem::path& folder,
                                                         std::chrono::milliseconds limit,
                                                         const std::atomic<bool>* stop) {
    struct Found {
        std::mutex Lock;
        std::condition_variable Ready;
        std::optional<TrustedRequests> Requests;
    };
    const auto found = std::make_shared<Found>();
    std::thread([found, folder] {
        TrustedRequests requests = FindTrustedRequests(folder);
        const std::lock_guard lock(found->Lock);
        found->Requests = std::move(requests);
        found->Ready.notify_all();
    }).detach();
    const auto until = std::chrono::steady_clock::now() + limit;
    std::unique_lock lock(found->Lock);
    while (!found->Requests && std::chrono::steady_clock::now() < until &&
           (stop == nullptr || !*stop)) {
        found->Ready.wait_for(lock, std::chrono::milliseconds(50));
    }
    return found->Requests;
}

} // namespace

AnswerJournal::AnswerJournal() = default;

AnswerJournal::~AnswerJournal() {
    stopCheck_ = true;
    if (check_.joinable()) {
        check_.join();
    }
    WritePending();
    if (runId_) {
        journal_->EndRun(*runId_, Now());
    }
    journal_.reset();
    if (!requestsApplied_ && !path_.empty()) {
        // The run ended before the look for damage did; the snapshot's deadline follows.
        ApplyClassRemovals(std::chrono::seconds(1), nullptr);
    }
    if (retention_ && !retained_) {
        if (const std::string told = KeepOnlyWhatIsKept(); !told.empty()) {
            Tell(told);
        }
    }
    SnapshotAtEnd();
}

void AnswerJournal::ApplyClassRemovals(std::chrono::milliseconds limit,
                                       const std::atomic<bool>* stop) {
    requestsApplied_ = true;
    if (classFolder_.empty() || !QFileInfo::exists(QString::fromStdString(path_))) {
        return;
    }
    const std::filesystem::path folder(std::u8string(classFolder_.begin(), classFolder_.end()));
    const std::optional<TrustedRequests> within = FindTrustedRequestsWithin(folder, limit, stop);
    if (!within) {
        return; // asked again at the next start
    }
    const TrustedRequests& found = *within;
    std::string told = found.Refusal;
    for (const std::string& skipped : found.Skipped) {
        told += (told.empty() ? "" : "\n") + skipped;
    }
    const std::vector<std::string> applied = AppliedRequests(path_, RetentionBusyTimeoutMs);
    for (const RemovalRequest& request : found.Requests) {
        if (std::find(applied.begin(), applied.end(), request.Id) != applied.end()) {
            continue;
        }
        const Removal removal{request.Player, request.BeforeUtcMs, request.Id, UtcMsNow()};
        if (const RemovalResult result = RemoveFromJournal(path_, removal, RetentionBusyTimeoutMs);
            !result.Done) {
            told += (told.empty() ? "" : "\n") + result.Message;
        }
    }
    std::error_code ignored;
    std::filesystem::create_directories(removalsState_.parent_path(), ignored);
    ReplaceWithBytes(told, removalsState_);
}

std::string AnswerJournal::KeepOnlyWhatIsKept() {
    retained_ = true;
    if (path_.empty() || !QFileInfo::exists(QString::fromStdString(path_))) {
        return {};
    }
    return RemoveFromJournal(path_, *retention_, RetentionBusyTimeoutMs).Message;
}

// The window is gone by now: the child waits for nothing, and the program ends at the deadline
// whatever the class folder does.
void AnswerJournal::SnapshotAtEnd() {
    if (!snapshot_ || !QFileInfo::exists(QString::fromStdString(path_))) {
        return;
    }
    snapshot_->WriteBefore(std::chrono::steady_clock::now() + ClassSnapshotWriter::EndDeadline);
}

void AnswerJournal::Start(LanguageId language, QWidget& firstPainted, const ExtraSettings& extras,
                          const std::optional<std::string>& namedPlayer) {
    on_ = extras.JournalOn;
    if (!on_) {
        return;
    }
    run_.Start = Now();
    run_.Language = language;
    player_ = namedPlayer.value_or(extras.Player);
    classFolder_ = extras.ClassFolder;
    retention_ = RetentionRemoval(extras.KeepDays, UtcMsNow());
    removalsState_ = std::filesystem::path(RemovalsStatePath().toStdU16String());
    firstPainted.installEventFilter(&writer_);
}

// A journal that was busy is tried again at the next answer; one that failed otherwise is not.
bool AnswerJournal::HasRun() {
    if (runId_ || !on_) {
        return runId_.has_value();
    }
    if (path_.empty()) {
        OpenPlace();
    }
    if (!journal_ || (!journal_->IsOpen() && journal_->State() == JournalState::Busy)) {
        journal_ = Journal::Open(path_, JournalAccess::Record, BusyTimeoutMs, log_);
        if (!journal_->SetAsideFile().empty()) {
            Tell(path_ + " was no journal; it is kept as " + journal_->SetAsideFile());
        }
    }
    if (journal_->IsOpen()) {
        StartRun();
    }
    if (!runId_) {
        Tell(journal_->Message());
    } else {
        CheckForDamage();
    }
    return runId_.has_value();
}

void AnswerJournal::StartRun() {
    asideAtRun_ = journal_->SetAsideFile();
    runId_ = journal_->StartRun(run_);
    if (!runId_ && journal_->IsOpen() && journal_->SetAsideFile() != asideAtRun_) {
        Tell(journal_->Message()); // damage met by the run's row: it goes to a new journal
        asideAtRun_ = journal_->SetAsideFile();
        runId_ = journal_->StartRun(run_);
    }
}

bool AnswerJournal::Renewed() {
    if (journal_ && !journal_->IsOpen() && journal_->State() == JournalState::Damaged &&
        check_.joinable()) {
        // On Windows the look for damage, which holds the file open, refused its rename: the
        // look ends, and the rename is tried again.
        stopCheck_ = true;
        check_.join();
        journal_->SetAsideAsDamaged(journal_->Message());
    }
    if (!journal_ || !journal_->IsOpen() || journal_->SetAsideFile() == asideAtRun_) {
        return false;
    }
    Tell(journal_->Message());
    runId_.reset();
    return HasRun();
}

// Once per run, on the file the run began in: a new journal started after damage is sound.
void AnswerJournal::CheckForDamage() {
    if (check_.joinable() || stopCheck_) {
        return;
    }
    checked_ = journal_->SetAsideFile();
    check_ = std::thread([this, path = path_] {
        if (const std::optional<std::string> damage = FindJournalDamage(path, stopCheck_)) {
            QMetaObject::invokeMethod(
                &writer_, [this, what = *damage] { Damaged(what); }, Qt::QueuedConnection);
        } else if (!stopCheck_) {
            ApplyClassRemovals(std::chrono::seconds(5), &stopCheck_);
            // Once begun, the end waits for it: it is one transaction.
            if (std::string told = retention_ ? KeepOnlyWhatIsKept() : std::string();
                !told.empty()) {
                QMetaObject::invokeMethod(
                    &writer_, [this, told = std::move(told)] { Tell(told); }, Qt::QueuedConnection);
            }
        }
    });
}

void AnswerJournal::Damaged(const std::string& what) {
    if (!journal_ || journal_->SetAsideFile() != checked_) {
        return; // set aside meanwhile: the journal open now is a new one
    }
    journal_->SetAsideAsDamaged(path_ + " is damaged: " + what);
    if (!Renewed()) {
        Tell(journal_->Message());
    }
}

// Once, at the first write: the journal's place, moved out of the roaming folder if it is
// still there, and the snapshot an earlier run left unfinished.
void AnswerJournal::OpenPlace() {
    run_.Player = PlayerOfRun(std::nullopt, player_);
    run_.Computer = ComputerName();
    QDir().mkpath(QFileInfo(LocalJournalPath()).path()); // when it cannot be made, opening tells
    if (const JournalMove move = MoveRoamingJournal(); !move.Message.empty()) {
        Tell(move.Message);
    }
    const QString path = JournalFilePath();
    path_ = path.toStdString();
    log_ = JournalLogHere();
    if (!classFolder_.empty()) {
        snapshot_ = std::make_unique<ClassSnapshotWriter>(
            ClassSnapshotWriter::PlacesHere(path, QString::fromStdString(classFolder_)));
        snapshot_->FinishLeftOver();
    }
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
    if (!std::exchange(writePosted_, true)) {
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
    owner_.writePosted_ = false;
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

bool AnswerJournal::RunKept(const std::vector<AnswerRecord>& answers) {
    if (!journal_->RunGone(*runId_)) {
        return true;
    }
    runId_.reset();
    const std::int64_t start = answers.empty() ? UtcMsNow() : answers.front().Time.UtcMs;
    run_.Start = {start, LocalOffset(start)};
    return HasRun();
}

void AnswerJournal::WritePending() {
    std::vector<AnswerRecord> answers = std::exchange(pending_, {});
    if (!HasRun() || !RunKept(answers)) {
        if (journal_ && journal_->State() == JournalState::Busy) {
            pending_ = std::move(answers); // a reader holds the file: kept for the next answer
        }
        return;
    }
    for (std::size_t at = 0; at < answers.size(); ++at) {
        AnswerRecord& answer = answers[at];
        answer.Run = *runId_;
        answer.Player = run_.Player;
        answer.Time.OffsetSeconds = LocalOffset(answer.Time.UtcMs);
        if (journal_->RecordAnswer(answer)) {
            continue;
        }
        if (journal_->State() == JournalState::Busy) {
            pending_.assign(std::make_move_iterator(answers.begin() + std::ptrdiff_t(at)),
                            std::make_move_iterator(answers.end()));
            return;
        }
        if (Renewed()) {
            answer.Run = *runId_;
            if (journal_->RecordAnswer(answer)) {
                continue;
            }
        }
        Tell(journal_->Message() + " (an answer was not recorded)");
    }
}

void AnswerJournal::Tell(const std::string& what) {
    if (!std::exchange(told_, true)) {
        std::fprintf(stderr, "trimbola: journal: %s\n", what.c_str());
    }
}
