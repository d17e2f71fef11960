// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "journal/Journal.h"
#include "journal/Removal.h"
#include "quiz/Quiz.h"
#include "settings/ExtraSettings.h"
#include "ui/ClassSnapshotWriter.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// What the main window keeps of a run: a run row at the start, then every judged answer.
// Nothing of it ever reaches the child: a journal that fails is told once per run on the
// standard error stream, and the window never waits longer than the busy timeout.
class AnswerJournal {
public:
    static constexpr int BusyTimeoutMs = 100;

    AnswerJournal();
    ~AnswerJournal(); // the run's end
    AnswerJournal(const AnswerJournal&) = delete;
    AnswerJournal& operator=(const AnswerJournal&) = delete;
    AnswerJournal(AnswerJournal&&) = delete;
    AnswerJournal& operator=(AnswerJournal&&) = delete;

    // After the settings are loaded, with the values beside them and the command line's player:
    // unless "Journal" is 0, opens the journal and records the run once the widget has first
    // been painted, so that start-up never waits for the journal. A journal still in the old
    // roaming place moves to the local one first.
    void Start(LanguageId language, QWidget& firstPainted, const ExtraSettings& extras,
               const std::optional<std::string>& namedPlayer);
    // A question is in view: the time to think about it starts.
    void QuestionShown();

    // One Enter, taken before it is judged: the exercise, the tries so far and the time.
    AnswerRecord Take(const Quiz& quiz, std::string_view typed);
    // Recorded unless it was the stop word, once the window has painted what the child sees;
    // at the latest when the window goes. One the journal was too busy to take is written
    // with the next.
    void Keep(AnswerRecord answer, AnswerOutcome outcome);
    // Writes what is kept now, for a verdict already painted that a wait follows.
    void WritePending();

private:
    bool HasRun();
    // The run's row is still in the journal; one removed meanwhile (its player was forgotten)
    // is begun anew at the first answer to be written.
    bool RunKept(const std::vector<AnswerRecord>& answers);
    void StartRun();
    // A new journal began after damage: the run starts again in it.
    bool Renewed();
    void CheckForDamage();
    void Damaged(const std::string& what);
    void Tell(const std::string& what);
    void OpenPlace();
    void SnapshotAtEnd();
    // The answers older than "KeepDays" leave the journal: after the look for damage, off the
    // window's thread; at the end, before the snapshot, when the run ended before that look.
    // What went wrong, in English; empty when done.
    std::string KeepOnlyWhatIsKept();
    // The class folder's removal requests this journal has not yet applied, applied; why none
    // could be goes to the file the diary reads.
    // The class folder's removal requests applied to this journal; a class folder that does not
    // answer within the limit, or before `stop`, is asked again at the next start.
    void ApplyClassRemovals(std::chrono::milliseconds limit, const std::atomic<bool>* stop);

    std::string player_; // named on the command line, else the "Player" value; empty: the account
    std::string classFolder_;
    std::unique_ptr<ClassSnapshotWriter> snapshot_;
    std::string path_;
    RunStart run_;
    std::unique_ptr<Journal> journal_;
    std::optional<std::int64_t> runId_;
    // Receives the event that writes what is pending (one still due when this goes is dropped
    // with it), and watches for the first paint.
    class Writer : public QObject {
    public:
        explicit Writer(AnswerJournal& owner) : owner_(owner) {}
        bool event(QEvent* event) override;
        bool eventFilter(QObject* watched, QEvent* event) override;
        void Post();

    private:
        AnswerJournal& owner_;
    };

    std::vector<AnswerRecord> pending_;
    Writer writer_{*this};
    std::chrono::steady_clock::time_point since_ = std::chrono::steady_clock::now();
    std::string asideAtRun_; // the journal's set-aside file when the run was recorded
    // The look for damage, off the window's thread; what it finds comes back to the window's.
    std::string checked_; // the journal's set-aside file when the look began
    std::thread check_;
    JournalLog log_ = JournalLog::WriteAhead;
    std::atomic<bool> stopCheck_{false};
    std::optional<Removal> retention_;
    std::atomic<bool> retained_{false};
    std::filesystem::path removalsState_;
    std::atomic<bool> requestsApplied_{false};
    bool on_ = false;
    bool writePosted_ = false;
    bool told_ = false;
};
