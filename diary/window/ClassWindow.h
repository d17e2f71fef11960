// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "diary/figures/ClassSummary.h"
#include "diary/reading/ClassFolder.h"
#include "diary/window/BackgroundJob.h"
#include "diary/window/PeriodChoice.h"

#include <QString>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

namespace Ui {
class ClassWindow;
}
class ClassModel;
class DaysModel;
class MissedModel;
class QSortFilterProxyModel;

// A teacher's window over a class folder: the children of every computer's journal, and the
// days and missed exercises of the child chosen. The folder is read, and every number made, on
// threads of their own; the window only shows them. Nothing is ever written into the folder.
class ClassWindow : public QWidget {
    Q_OBJECT
public:
    // How often the window looks after the work of its threads.
    static constexpr int PollMs = 25;
    // The problem line's lines before the rest waits behind "Подробнее…".
    static constexpr int ShownProblemLines = 3;

    explicit ClassWindow(const QString& folder, QWidget* parent = nullptr);
    ~ClassWindow() override;
    ClassWindow(const ClassWindow&) = delete;
    ClassWindow& operator=(const ClassWindow&) = delete;
    ClassWindow(ClassWindow&&) = delete;
    ClassWindow& operator=(ClassWindow&&) = delete;

    // Fixes the day the ranges end on (tests); else it is the computer's date.
    void SetToday(LocalDay today);
    void OpenFolder(const QString& folder);
    QString Folder() const { return folder_; }
    // Whether the folder is still read, or numbers are still made.
    bool Busy() const;
    // The child shown below the list; empty while none is chosen.
    QString ChosenChild() const;

signals:
    // The list of children is complete for the folder and period chosen.
    void ClassShown();

private:
    void Poll();
    void StartSummaries();
    void StartChild();
    void Loaded(ClassLoad load);
    void ShowRows(std::vector<ChildRow> rows);
    void ShowChild(const DiarySummary& summary);
    void ShowFolder(const QString& journals);
    void ShowProblems();
    void DetailsClick();
    void ChildChosen();
    void FolderClick();
    void ExportClick();
    void ExportCsv(bool all);
    void RemoveInClassClick();
    void ReportClick();
    void Exported(const QString& error);
    void KeepPolling();

    std::unique_ptr<Ui::ClassWindow> ui;
    ClassModel* children_;
    QSortFilterProxyModel* childrenSorted_;
    DaysModel* days_;
    MissedModel* missed_;
    QSortFilterProxyModel* missedSorted_;
    QTimer poll_;
    QString folder_;
    QStringList problems_;
    std::optional<std::uint32_t> child_;
    PeriodChoice period_;
    std::shared_ptr<ClassProgress> progress_;
    std::shared_ptr<const ClassData> data_;
    // Last, so their threads are stopped and waited for before anything else goes.
    BackgroundJob<ClassLoad> load_;
    BackgroundJob<std::vector<ChildRow>> summary_;
    BackgroundJob<DiarySummary> childView_;
    BackgroundJob<QString> export_;
};
