// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/facts/FactStates.h"
#include "diary/reading/DiarySource.h"
#include "diary/window/PeriodChoice.h"
#include "platform/SpeechThread.h"
#include "settings/ExtraSettings.h"

#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Ui {
class DiaryWindow;
}
class DaysModel;
class MissedModel;
class QSortFilterProxyModel;
class QThread;

// The grown-ups' window over the journal: players, days, missed exercises, the settings that
// go beyond the trainer's own, the export. It reads the journal and never writes to it.
class DiaryWindow : public QWidget {
    Q_OBJECT
public:
    // How often the journal is asked whether the trainer added answers.
    static constexpr int PollMs = 1000;
    // How long the speech service has to tell its voices before the hint gives up on it.
    static constexpr int VoiceWaitMs = 5000;

    // The local journal, or with foreign a copy from another computer, opened immutable.
    // While "Speak" is on, the voices are asked from the speech engine the maker makes.
    explicit DiaryWindow(const QString& journalPath, bool foreign = false,
                         QWidget* parent = nullptr,
                         SpeechThread::EngineMaker speech = &MakeSpeechEngine);
    ~DiaryWindow() override;
    DiaryWindow(const DiaryWindow&) = delete;
    DiaryWindow& operator=(const DiaryWindow&) = delete;
    DiaryWindow(DiaryWindow&&) = delete;
    DiaryWindow& operator=(DiaryWindow&&) = delete;

    // Fixes the day the ranges end on (pictures and tests); else it is the computer's date.
    void SetToday(LocalDay today);
    // Reads the settings and the journal anew and shows them.
    void Refresh();
    void OpenJournal(const QString& path, bool foreign);

    QString ChosenPlayer() const;
    QString CurrentPlayer() const;
    QString JournalPath() const;
    // The trainer the last "Играть как" started, 0 before.
    qint64 StartedTrainer() const { return trainerPid_; }

private:
    void PlayerChosen();
    void MakeCurrentClick();
    void NewPlayerClick();
    void SwitchPlayer(const QString& player);
    void PlayAsClick();
    void ChooseClassFolder();
    void SetClassFolder(const QString& folder);
    void OpenClick();
    void OpenClassClick();
    void ExportClick();
    // Saves the answers of the period (everyone's or the player's) as CSV, asking where.
    void ExportCsv(bool all, const QString& player);
    void RemovePlayerClick();
    void PlayerRemoved(const QString& player, struct ForgetOutcome outcome);
    void KeepChosen(int index);
    void ShowKeep();
    void ReportClick();
    void SwitchClick(const std::function<void(ExtraSettings&)>& change);
    void Poll();
    // The trainer moved the roaming journal this diary reads to its local place: the diary
    // reads it there from now on. True when it switched.
    bool FollowMovedJournal();
    // Between reads the journal read in place is not held open, so that the trainer can rename
    // it (Windows lets no program rename a file another has open).
    void ReleaseJournal();
    // New answers are read on a thread of its own, so that a long range never holds up the
    // window; what was read is shown unless the window was refreshed meanwhile.
    void ReloadInBackground();
    struct Reloaded;
    void ShowReloaded(const Reloaded& reloaded);

    void LoadSettings();
    void FillPlayers(const std::vector<std::string>& players);
    void ShowView(const DiaryView& view);
    void ShowProblems();
    // Works the map of facts out anew, off the window's thread.
    void ShowFacts();
    void QuickSecondsChosen(int seconds);
    void ShowSetAside();
    void DismissSetAsideClick();
    // Disables what changes this computer's settings while a journal from elsewhere is shown.
    void ShowWhatApplies();
    bool Foreign() const;
    void ShowTitle();
    // Asks which languages have a voice here, on a speech thread, and tells it when known.
    void ShowVoices();
    void ShowVoiceHint(const QString& hint);
    // Loads the values beside the six anew, changes them and saves them; false when refused.
    bool ChangeSettings(const std::function<void(ExtraSettings&)>& change);

    std::unique_ptr<Ui::DiaryWindow> ui;
    std::unique_ptr<DiarySource> source_;
    DaysModel* days_;
    MissedModel* missed_;
    QSortFilterProxyModel* missedSorted_;
    QTimer poll_;
    ExtraSettings settings_;
    std::int64_t lastAnswerId_ = 0;
    // When the trainer last told of its snapshot, as the problem line shows it.
    qint64 snapshotToldMs_ = -1;
    bool removing_ = false; // a player is being removed on a thread of its own
    std::thread removal_;   // waited for when the window goes: the removal is never cut short
    std::int64_t skippedRows_ = 0;
    QStringList setAside_;
    QString roamingLeft_; // as last shown in the problem line
    QString shownSetAside_;
    PeriodChoice period_;
    std::unique_ptr<QThread> reloading_;
    bool reloadShown_ = true; // no reload is under way
    bool reloadAgain_ = false;
    // Counts the refreshes, so that a reload begun before one is not shown after it.
    std::uint64_t generation_ = 0;
    SpeechThread::EngineMaker speech_;
    std::unique_ptr<SpeechThread> voiceQuestion_;
    QTimer voiceWait_;
    qint64 trainerPid_ = 0;
    int hiLevel_ = 20;
    int quickSeconds_ = DefaultQuickSeconds;
};
