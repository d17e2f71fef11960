// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/facts/ClassFacts.h"
#include "diary/figures/ClassData.h"
#include "diary/window/BackgroundJob.h"
#include "diary/window/ChildKnown.h"

#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace Ui {
class ClassFactsPanel;
}
class FactGridModel;
class QStringListModel;

// What the class knows: the additions and the subtractions as grids whose cells tell how many
// of the children who met a fact know it, and the class's hardest facts. Worked out on a thread
// of its own.
class ClassFactsPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int PollMs = 25;
    static constexpr int HardestCount = 10;

    explicit ClassFactsPanel(QWidget* parent = nullptr);
    ~ClassFactsPanel() override;
    ClassFactsPanel(const ClassFactsPanel&) = delete;
    ClassFactsPanel& operator=(const ClassFactsPanel&) = delete;
    ClassFactsPanel(ClassFactsPanel&&) = delete;
    ClassFactsPanel& operator=(ClassFactsPanel&&) = delete;

    // Works the maps out anew: as of the end of today, and for the change before the first day
    // (none before the first answer when there is no first day).
    void Show(std::shared_ptr<const ClassData> data, int quickSeconds,
              std::optional<LocalDay> first, LocalDay today);
    bool Busy() const { return work_.Busy(); }
    // By the class's player index, once shown.
    const std::vector<ChildKnown>& Known() const { return known_; }
    // The panel's controls in the order Tab goes through them.
    QWidgetList TabOrder() const;
    // Asks for no height of its own, so that the window around it still fits a small screen;
    // the window gives it the room it has.
    QSize sizeHint() const override;

signals:
    void Shown();

private:
    struct Worked {
        std::array<ClassFactCell, FactCount> Cells{};
        std::vector<ChildKnown> Known;
    };
    static Worked Work(const ClassData& data, int quickSeconds, std::optional<LocalDay> first,
                       LocalDay today);
    void Poll();
    void ShowWorked(Worked worked);

    std::unique_ptr<Ui::ClassFactsPanel> ui;
    FactGridModel* additions_;
    FactGridModel* subtractions_;
    QStringListModel* hardest_;
    QTimer poll_;
    std::vector<ChildKnown> known_;
    BackgroundJob<Worked> work_; // last: its thread ends before the rest goes
};
