// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/window/ClassWindow.h"

#include "diary/export/ClassProblems.h"
#include "diary/export/DiaryText.h"
#include "diary/export/ExportCommand.h"
#include "diary/report/ReportMakers.h"
#include "diary/window/ClassFactsPanel.h"
#include "diary/window/ClassModel.h"
#include "diary/window/DaysModel.h"
#include "diary/window/MissedModel.h"
#include "diary/window/PlayerNames.h"
#include "settings/ExtraSettings.h"
#include "ui_ClassWindow.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QSortFilterProxyModel>
#include <QTabBar>

#include <algorithm>
#include <filesystem>

namespace {

// Columns are sized by their contents, while the stretched last one takes whatever width is left,
// so no empty strip remains at the right edge. Selection is single because the window keeps just
// one chosen child.
void SetUpTable(QTableView* table) {
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
}

// How much of a folder's path the window shows, in average characters; all of it in the tooltip.
constexpr int ShownFolderCharacters = 60;

// "дневников: 3", and how many copies of a journal were counted once.
QString JournalsText(const ClassData& data) {
    QString text = QStringLiteral("дневников: %1").arg(CountText(data.JournalsShown));
    // With no copies the brackets are left out. One copy gives "(1 копия учтена один раз)"; the
    // three word forms let the noun and its verb agree with the number.
    if (data.CopiesCountedOnce > 0) {
        const int copies = data.CopiesCountedOnce;
        text += QStringLiteral(" (%1 %2 один раз)")
                    .arg(CountText(copies),
                         QString::fromUtf8(
                             PluralForm(copies, "копия учтена", "копии учтены", "копий учтено")));
    }
    return text;
}

} // namespace

// Shows a class folder by passing work between the window's thread and background jobs. OpenFolder
// starts the reading, Poll collects each finished result on a timer, Loaded takes over the class
// data, and StartSummaries then makes the list, the class's map and the chosen child's pages. The
// data is shared and constant once loaded, so jobs read it without locks, and widgets are touched
// from the window's thread alone. child_ is an index into data_->Players and means nothing without
// that same data.
ClassWindow::ClassWindow(const QString& folder, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::ClassWindow>()), children_(new ClassModel(this)),
      childrenSorted_(new QSortFilterProxyModel(this)), days_(new DaysModel(this)),
      missed_(new MissedModel(this)), missedSorted_(new QSortFilterProxyModel(this)), load_(true) {
    ui->setupUi(this);
    QWidget::setTabOrder(ui->childrenTable, ui->tabs->tabBar());
    QWidget::setTabOrder(ui->tabs->tabBar(), ui->chart);
    period_.Attach(ui->rangeBox);
    ui->problemLine->hide();
    ui->detailsButton->hide();
    childrenSorted_->setSourceModel(children_);
    childrenSorted_->setSortRole(ClassModel::SortRole);
    ui->childrenTable->setModel(childrenSorted_);
    ui->daysTable->setModel(days_);
    missedSorted_->setSourceModel(missed_);
    missedSorted_->setSortRole(MissedModel::SortRole);
    ui->missedTable->setModel(missedSorted_);
    // The models must already be set here: the selection model connected further down belongs to
    // the model a view has at that moment, and setModel replaces it.
    for (QTableView* table : {ui->childrenTable, ui->daysTable, ui->missedTable}) {
        SetUpTable(table);
    }
    // A school has a thousand children: the columns fit the rows in sight and some more, not
    // every row each time the list is filled.
    ui->childrenTable->horizontalHeader()->setResizeContentsPrecision(100);
    // By name, and ranked only when the teacher asks for it.
    for (QTableView* table : {ui->childrenTable, ui->missedTable}) {
        // Must come before sorting is switched on, because setSortingEnabled sorts at once by the
        // section the indicator names. Section -1 names none, so the rows keep the order of the
        // source model until a header is clicked.
        table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        table->setSortingEnabled(true);
    }
    // The child's pages stay disabled until ShowChild has a first summary to put in them.
    ui->tabs->setEnabled(false);

    // The activated signal comes from the user's choice only, not from changes made in code, so
    // filling the box starts no work.
    connect(ui->rangeBox, &QComboBox::activated, this, &ClassWindow::StartSummaries);
    connect(ui->folderButton, &QPushButton::clicked, this, &ClassWindow::FolderClick);
    // This only asks the job to stop. The buttons come back when Poll takes the result and Loaded
    // finds it without data.
    connect(ui->cancelButton, &QPushButton::clicked, this, [this] { load_.Cancel(); });
    connect(ui->exportButton, &QPushButton::clicked, this, &ClassWindow::ExportClick);
    connect(ui->reportButton, &QPushButton::clicked, this, &ClassWindow::ReportClick);
    connect(ui->removeClassButton, &QPushButton::clicked, this, &ClassWindow::RemoveInClassClick);
    connect(ui->detailsButton, &QPushButton::clicked, this, &ClassWindow::DetailsClick);
    connect(ui->childrenTable->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &ClassWindow::ChildChosen);
    connect(&poll_, &QTimer::timeout, this, &ClassWindow::Poll);
    poll_.setInterval(PollMs);
    connect(ui->classFacts, &ClassFactsPanel::Shown, this,
            [this] { children_->SetKnown(ui->classFacts->Known()); });
    // The class's map gets room for most of its rows; the list and the child's pages the rest.
    const int line = fontMetrics().height();
    // The heights are shares of 8, 14 and 28 text lines, so they follow the font; the splitter
    // scales them to the room it really has.
    ui->splitter->setSizes({line * 8, line * 14, line * 28});
    ui->splitter->setStretchFactor(ui->splitter->indexOf(ui->classFacts), 2);
    // The class's map after the chosen child's pages, before the export.
    QWidgetList chain = ui->classFacts->TabOrder();
    chain.prepend(ui->missedTable);
    chain.append(ui->exportAllBox);
    // setTabOrder links one pair at a time, so each widget is tied to the one before it, starting
    // from the second.
    for (qsizetype at = 1; at < chain.size(); ++at) {
        QWidget::setTabOrder(chain.at(at - 1), chain.at(at));
    }

    OpenFolder(folder);
}

// Defined here, where Ui::ClassWindow is a complete type; the header only declares it, and
// unique_ptr could not delete it there.
ClassWindow::~ClassWindow() = default;

void ClassWindow::SetToday(LocalDay today) {
    period_.SetToday(today);
    StartSummaries();
}

// A running export is not counted, since it changes nothing that the window shows. Poll therefore
// asks about it separately before it stops the timer.
bool ClassWindow::Busy() const {
    return load_.Busy() || summary_.Busy() || childView_.Busy() || ui->classFacts->Busy();
}

QString ClassWindow::ChosenChild() const {
    return child_ && data_ ? QString::fromStdString(data_->Players[*child_]) : QString();
}

// Starts reading a folder and returns at once. The former data and chosen child stay until Loaded
// has a successful result, which is how a child can stay chosen when the same folder is read
// again.
void ClassWindow::OpenFolder(const QString& folder) {
    folder_ = folder;
    // The name is empty for a drive's root or a path that ends in a slash; the title then shows
    // the whole path.
    const QString name = QFileInfo(folder).fileName();
    setWindowTitle(QStringLiteral("Класс — %1 — только чтение")
                       .arg(name.isEmpty() ? QDir::toNativeSeparators(folder) : name));
    ShowFolder(QString());
    // Each reading gets its own counters, shared with its thread, so a reading started earlier
    // cannot move the bar of the new one.
    progress_ = std::make_shared<ClassProgress>();
    // A range of 0 to 0 shows a moving bar without a percentage, until Poll learns the total.
    ui->progressBar->setRange(0, 0);
    ui->progressBar->show();
    ui->cancelButton->show();
    ui->folderButton->setEnabled(false);
    ui->exportButton->setEnabled(false);
    ui->reportButton->setEnabled(false);
    ui->removeClassButton->setEnabled(false);
    // The thread gets copies of the path and the counter pointer and uses no member of the window.
    // Going through UTF-16 keeps Cyrillic folder names whole whatever the system's narrow encoding
    // is.
    load_.Start([progress = progress_, path = std::filesystem::path(folder.toStdU16String())](
                    const std::stop_token& stop) {
        return LoadClassFolder(path, ClassReadThreads(), *progress, stop);
    });
    KeepPolling();
}

void ClassWindow::KeepPolling() {
    if (!poll_.isActive()) {
        poll_.start();
    }
}

// Runs on the timer in the window's thread, so the handlers called here may use widgets freely.
// Each Take hands over a finished result, or nothing while there is none.
void ClassWindow::Poll() {
    if (load_.Busy()) {
        const int total = progress_->Total.load();
        if (total > 0) {
            ui->progressBar->setRange(0, total);
            ui->progressBar->setValue(progress_->Done.load());
        }
        if (std::optional<ClassLoad> load = load_.Take()) {
            Loaded(std::move(*load));
        }
    }
    if (std::optional<std::vector<ChildRow>> rows = summary_.Take()) {
        ShowRows(std::move(*rows));
    }
    if (std::optional<DiarySummary> child = childView_.Take()) {
        ShowChild(*child);
    }
    if (std::optional<QString> error = export_.Take()) {
        Exported(*error);
    }
    // Checked last, because a handler above may have started new work: Loaded, for example, starts
    // the summaries, and their results would never be collected if the timer stopped before that.
    if (!Busy() && !export_.Busy()) {
        poll_.stop();
    }
}

void ClassWindow::Loaded(ClassLoad load) {
    ui->progressBar->hide();
    ui->cancelButton->hide();
    ui->folderButton->setEnabled(true);
    problems_.clear();
    // No data means a stopped or a failed reading. An empty error text is told as a cancelled one;
    // any other text is shown with the folder's path.
    if (!load.Data) {
        problems_.append(load.Error.empty() ? QStringLiteral("Чтение папки отменено.")
                                            : QStringLiteral("Папка %1 не читается: %2")
                                                  .arg(QDir::toNativeSeparators(folder_),
                                                       QString::fromStdString(load.Error)));
        ShowProblems();
        // With no class loaded before, no summary will run and ShowRows will not emit this signal,
        // so whoever waits for it is told here.
        if (!data_) {
            emit ClassShown();
        }
        return;
    }
    for (const ClassProblem& problem : load.Data->Problems) {
        problems_.append(FileProblemText(problem));
    }
    if (load.Data->JournalsShown == 0) {
        problems_.append(QStringLiteral("В папке нет дневников, которые можно показать."));
    }
    for (const ClassRemoval& removal : load.Data->Removals) {
        problems_.append(RemovalProgressText(removal));
    }
    // The journal counts have to be read before the data is moved out of the load below.
    ShowFolder(JournalsText(*load.Data));
    ShowProblems();
    // The child stays chosen when the folder is read anew and still holds it.
    const QString chosen = ChosenChild();
    data_ = std::make_shared<const ClassData>(std::move(*load.Data));
    child_.reset();
    const std::string name = chosen.toStdString();
    // The binary search relies on Players being sorted by name. It returns the first name not less
    // than the wanted one, so equality is still checked: a search for "Вера" in a list of "Анна"
    // and "Глеб" stops at "Глеб", and no child is chosen.
    if (const auto at = std::lower_bound(data_->Players.begin(), data_->Players.end(), name);
        !chosen.isEmpty() && at != data_->Players.end() && *at == name) {
        child_ = static_cast<std::uint32_t>(at - data_->Players.begin());
    }
    ui->exportButton->setEnabled(true);
    ui->reportButton->setEnabled(true);
    // Removal needs a child, while the export and the report can cover the whole class.
    ui->removeClassButton->setEnabled(child_.has_value());
    StartSummaries();
}

void ClassWindow::ShowFolder(const QString& journals) {
    const QString folder = QDir::toNativeSeparators(folder_);
    const QFontMetrics metrics(ui->folderLabel->font());
    // The middle is cut out, so both the drive and the last folder's name stay readable. The
    // tooltip and the accessible name carry the full path.
    const QString shown = metrics.elidedText(folder, Qt::ElideMiddle,
                                             metrics.averageCharWidth() * ShownFolderCharacters);
    const QString tail = journals.isEmpty() ? QString() : QStringLiteral(" — ") + journals;
    ui->folderLabel->setText(QStringLiteral("Папка класса: %1%2").arg(shown, tail));
    ui->folderLabel->setToolTip(folder);
    ui->folderLabel->setAccessibleName(QStringLiteral("Папка класса: %1%2").arg(folder, tail));
}

void ClassWindow::ShowProblems() {
    // A few lines at most, however many files a class put there; the rest behind a button.
    QStringList shown = problems_.mid(0, ShownProblemLines);
    // Five messages give three lines and a fourth that tells of 2 more; with three or fewer there
    // is no such line and the button stays hidden.
    if (const qsizetype rest = problems_.size() - shown.size(); rest > 0) {
        shown.append(QStringLiteral("И ещё %1 %2 — «Подробнее…».")
                         .arg(CountText(rest), QString::fromUtf8(PluralForm(
                                                   rest, "сообщение", "сообщения", "сообщений"))));
    }
    ui->problemLine->setText(shown.join(QLatin1Char('\n')));
    ui->problemLine->setVisible(!problems_.isEmpty());
    ui->detailsButton->setVisible(problems_.size() > ShownProblemLines);
}

void ClassWindow::DetailsClick() {
    QMessageBox box(
        QMessageBox::Information, QStringLiteral("Класс"),
        QStringLiteral("Сообщения о файлах папки класса: %1.").arg(CountText(problems_.size())),
        QMessageBox::Close, this);
    box.setDetailedText(problems_.join(QLatin1Char('\n')));
    box.exec();
}

// Makes every figure anew for the chosen period; called after a load, a change of period and a
// change of today's date. Without data it does nothing, as Loaded will call it later.
void ClassWindow::StartSummaries() {
    if (!data_) {
        return;
    }
    const std::optional<LocalDay> first = period_.FirstDay();
    // The job holds its own reference to the data, so a folder loaded meanwhile cannot free it.
    // The period is read here, before the thread starts. The stop token is not used: a summary
    // once begun runs to its end.
    summary_.Start([data = data_, first, last = period_.Today()](const std::stop_token& /*stop*/) {
        return SummariseClass(*data, first, last);
    });
    // Without a settings key the default number of seconds is used, so the class's map is shown in
    // either case.
    const auto key = MakeDefaultRegistryKey();
    ui->classFacts->Show(data_, key ? int(LoadQuickSeconds(*key)) : DefaultQuickSeconds, first,
                         period_.Today());
    StartChild();
    KeepPolling();
}

void ClassWindow::StartChild() {
    if (!data_ || !child_) {
        return;
    }
    childView_.Start([data = data_, player = *child_, first = period_.FirstDay(),
                      last = period_.Today()](const std::stop_token& /*stop*/) {
        return SummariseChild(*data, player, first, last);
    });
    KeepPolling();
}

void ClassWindow::ShowRows(std::vector<ChildRow> rows) {
    // Putting the selection back must not look like a choice by the user: without the blocker
    // ChildChosen would run and start the child's summary a second time.
    const QSignalBlocker blocker(ui->childrenTable->selectionModel());
    // Read before the rows are replaced, so that the keyboard user stays in the same column. With
    // no current cell the column is -1, which becomes 0.
    const int column = std::max(ui->childrenTable->currentIndex().column(), 0);
    children_->SetRows(std::move(rows), data_->Players);
    // A negative row means no child is chosen or the child is not among the rows; nothing is
    // selected then. The table shows the sorted proxy, so the source row has to be mapped or
    // another child would be marked.
    if (const int row = child_ ? children_->RowOf(*child_) : -1; row >= 0) {
        ui->childrenTable->setCurrentIndex(
            childrenSorted_->mapFromSource(children_->index(row, column)));
    }
    ui->childrenTable->setAccessibleDescription(
        QStringLiteral("%1, детей: %2")
            .arg(RangeText(period_.Range()), QString::number(children_->rowCount())));
    emit ClassShown();
}

void ClassWindow::ChildChosen() {
    const QModelIndex current = ui->childrenTable->currentIndex();
    if (!current.isValid() || !data_) {
        return;
    }
    // The role gives the index into data_->Players and not the row, so the choice holds however
    // the list is sorted.
    child_ = current.data(ClassModel::PlayerRole).toUInt();
    ui->removeClassButton->setEnabled(true);
    StartChild();
}

void ClassWindow::ShowChild(const DiarySummary& summary) {
    int answers = 0;
    int rightFirstTry = 0;
    // The totals are added up from the same day rows the chart and table get, so the sentence
    // above them agrees with both.
    for (const DayRow& day : summary.Days) {
        answers += day.Answers;
        rightFirstTry += day.RightFirstTry;
    }
    const QString text = ChosenChild() + QStringLiteral(": ") +
                         RangeSummary(period_.Range(), answers, rightFirstTry);
    ui->tabs->setEnabled(true);
    ui->chart->SetDays(summary.Days, text);
    days_->SetDays(summary.Days);
    missed_->SetExercises(summary.Missed);
    // When each comes back is the repeat mode's, which each computer sets for itself.
    ui->missedTable->setColumnHidden(MissedModel::DueAgainColumn, true);
    ui->daysTable->setAccessibleDescription(text);
    ui->missedTable->setAccessibleDescription(summary.Missed.empty() ? QStringLiteral("Ошибок нет")
                                                                     : QString());
}

void ClassWindow::FolderClick() {
    const QString folder =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Открыть папку класса"), folder_);
    if (!folder.isEmpty()) {
        OpenFolder(folder);
    }
}

void ClassWindow::ReportClick() {
    if (!data_) {
        return;
    }
    ReportPreview preview(ClassReportMaker(data_, QFileInfo(folder_).fileName().toStdString()),
                          period_.Today(), this);
    preview.exec();
}

void ClassWindow::ExportClick() {
    // With no child chosen the whole class is exported, whatever the box says.
    ExportCsv(ui->exportAllBox->isChecked() || !child_);
}

void ClassWindow::ExportCsv(bool all) {
    // The button is disabled during an export, but the removal dialog calls this method directly,
    // so a second export has to be refused here too.
    if (!data_ || export_.Busy()) {
        return;
    }
    const QString child = ChosenChild();
    const QString suggested =
        QDir::home().filePath(all ? QStringLiteral("Класс.csv")
                                  : QStringLiteral("Класс — %1.csv").arg(FileNamePart(child)));
    const QString file = QFileDialog::getSaveFileName(
        this, QStringLiteral("Сохранить как CSV"), suggested, QStringLiteral("Файлы CSV (*.csv)"));
    if (file.isEmpty()) {
        return;
    }
    // Exactly what the list counts: each answer by the day of its own recorded local calendar.
    const DaySpan days{period_.FirstDay(), period_.Today()};
    // An empty name in the filter means every child; otherwise only the chosen child's answers are
    // written.
    const AnswerFilter filter =
        days.Filter(all ? std::nullopt : std::optional<std::string>(child.toStdString()));
    ui->exportButton->setEnabled(false);
    // Everything the job needs is copied into it, so a new period, child or folder chosen during
    // the export does not change the file being written.
    export_.Start([data = data_, filter, days, file](const std::stop_token& /*stop*/) {
        return ExportClass(*data, filter, days, file).Error;
    });
    KeepPolling();
}

void ClassWindow::Exported(const QString& error) {
    // The button returns after a failure as well, so the export can be tried again. An empty error
    // means success, which is not announced.
    ui->exportButton->setEnabled(data_ != nullptr);
    if (!error.isEmpty()) {
        QMessageBox::critical(this, QStringLiteral("Класс"), error);
    }
}
