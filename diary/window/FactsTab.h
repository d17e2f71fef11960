// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/window/BackgroundJob.h"
#include "diary/window/FactsWork.h"

#include <QTimer>
#include <QWidget>

#include <memory>

namespace Ui {
class FactsTab;
}
class FactGridModel;

// What the chosen player knows: the additions and the subtractions as grids of facts coloured
// and marked by their state, the known count and the states above them, and the known facts at
// the end of each week beside them. Worked out on a thread of its own; the tab only shows it.
class FactsTab : public QWidget {
    Q_OBJECT
public:
    // How often the tab looks after the work of its thread.
    static constexpr int PollMs = 25;

    explicit FactsTab(QWidget* parent = nullptr);
    ~FactsTab() override;
    FactsTab(const FactsTab&) = delete;
    FactsTab& operator=(const FactsTab&) = delete;
    FactsTab(FactsTab&&) = delete;
    FactsTab& operator=(FactsTab&&) = delete;

    // Works the map out anew; the language is the tab's own choice.
    void Show(FactsAsk ask);
    bool Busy() const { return work_.Busy(); }
    int QuickSeconds() const;
    void SetQuickSeconds(int seconds);
    // The tab's controls in the order Tab goes through them, for the window around it.
    QWidgetList TabOrder() const;

signals:
    // The map of the latest ask is shown.
    void Shown();
    // The user set another quick limit, to be kept.
    void QuickSecondsChosen(int seconds);

private:
    void Poll();
    void Start();
    void ShowFacts(const FactsShown& shown);

    std::unique_ptr<Ui::FactsTab> ui;
    FactGridModel* additions_;
    FactGridModel* subtractions_;
    QTimer poll_;
    std::optional<FactsAsk> ask_;
    // Of the last reading, handed to the next one; none while a reading has it.
    std::optional<FactWatch> watch_;
    int shownHiLevel_ = 20;
    BackgroundJob<FactsShown> work_; // last: its thread ends before the rest goes
};
