// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/window/ClassFactsPanel.h"

#include "diary/window/FactGrid.h"
#include "diary/window/FactGridModel.h"
#include "diary/window/FactText.h"
#include "ui_ClassFactsPanel.h"

#include <QStringListModel>

// Works out the class's fact maps on a background thread and shows them in two grids and a list.
// Show starts the work and a timer; Poll, on the window's thread, takes the finished result and
// passes it to ShowWorked, the one place where results reach the widgets. Work is static and
// touches only what it is given, so it shares no panel state with the window's thread. Known is
// refilled just before Shown is emitted, so listeners can read it at once.
ClassFactsPanel::ClassFactsPanel(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::ClassFactsPanel>()),
      additions_(new FactGridModel(true, this)), subtractions_(new FactGridModel(false, this)),
      hardest_(new QStringListModel(this)) {
    ui->setupUi(this);
    ui->hardestList->setModel(hardest_);
    SetUpFactGrid(ui->additionGrid, additions_, QStringLiteral("30/30"));
    SetUpFactGrid(ui->subtractionGrid, subtractions_, QStringLiteral("30/30"));
    ui->legend->setText(ClassLegendText(DefaultQuickSeconds));
    poll_.setInterval(PollMs);
    connect(&poll_, &QTimer::timeout, this, &ClassFactsPanel::Poll);
}

ClassFactsPanel::~ClassFactsPanel() = default;

QWidgetList ClassFactsPanel::TabOrder() const {
    return {ui->gridTabs->tabBar(), ui->additionGrid, ui->subtractionGrid, ui->hardestList};
}

QSize ClassFactsPanel::sizeHint() const {
    return {QWidget::sizeHint().width(), fontMetrics().height()};
}

void ClassFactsPanel::Show(std::shared_ptr<const ClassData> data, int quickSeconds,
                           std::optional<LocalDay> first, LocalDay today) {
    ui->legend->setText(ClassLegendText(quickSeconds));
    // The lambda holds its own share of the data, so the data outlives a caller that lets go of it
    // while the work runs.
    work_.Start([data = std::move(data), quickSeconds, first, today](const std::stop_token&) {
        return Work(*data, quickSeconds, first, today);
    });
    if (!poll_.isActive()) {
        poll_.start();
    }
}

ClassFactsPanel::Worked ClassFactsPanel::Work(const ClassData& data, int quickSeconds,
                                              std::optional<LocalDay> first, LocalDay today) {
    const ClassFacts now = MapClassFacts(data, FactOptions{quickSeconds, {}, today});
    Worked worked;
    worked.Cells = now.Cells;
    worked.Known.resize(now.Players.size());
    for (std::size_t player = 0; player < now.Players.size(); ++player) {
        worked.Known[player].Now = now.Players[player].Count(FactState::Fluent);
    }
    if (first) {
        // The map before the period is taken as of the day before its first day: for a period from
        // 1 September, as of 31 August. Without a first day, Before stays 0 for each child.
        const ClassFacts before =
            MapClassFacts(data, FactOptions{quickSeconds, {}, DayOfNumber(DayNumber(*first) - 1)});
        for (std::size_t player = 0; player < before.Players.size(); ++player) {
            worked.Known[player].Before = before.Players[player].Count(FactState::Fluent);
        }
    }
    return worked;
}

void ClassFactsPanel::Poll() {
    if (std::optional<Worked> worked = work_.Take()) {
        ShowWorked(std::move(*worked));
    }
    // Asked after Take, which may itself launch queued work and return nothing; the timer must
    // then keep running to fetch that later result.
    if (!work_.Busy()) {
        poll_.stop();
    }
}

void ClassFactsPanel::ShowWorked(Worked worked) {
    for (FactGridModel* grid : {additions_, subtractions_}) {
        grid->Fill([&worked](const Exercise& fact) -> FactGridModel::Cell {
            // Cells holds additions and subtractions together, so each grid looks its facts up by
            // FactIndex.
            const ClassFactCell& cell = worked.Cells.at(static_cast<std::size_t>(FactIndex(fact)));
            return {ClassCellText(cell), ClassCellSentence(fact, cell), ClassCellColor(cell),
                    false};
        });
    }
    QStringList hardest;
    for (const int index : HardestFacts(worked.Cells, HardestCount)) {
        hardest.append(
            HardestText(FactAt(index), worked.Cells.at(static_cast<std::size_t>(index))));
    }
    hardest_->setStringList(hardest);
    ui->hardestList->setAccessibleDescription(
        hardest.isEmpty() ? QStringLiteral("Трудных примеров нет") : QString());
    known_ = std::move(worked.Known);
    emit Shown();
}
