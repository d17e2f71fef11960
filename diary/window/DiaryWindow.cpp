// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/window/DiaryWindow.h"

#include "diary/export/DiaryText.h"
#include "diary/export/ExportCommand.h"
#include "diary/report/ReportMakers.h"
#include "diary/window/ClassWindow.h"
#include "diary/window/DaysModel.h"
#include "diary/window/FactsTab.h"
#include "diary/window/JournalProblems.h"
#include "diary/window/MissedModel.h"
#include "diary/window/PlayerNames.h"
#include "diary/window/TrainerProgram.h"
#include "diary/window/VoiceHint.h"
#include "platform/AccountName.h"
#include "platform/JournalPath.h"
#include "platform/SnapshotState.h"
#include "settings/SettingsStore.h"
#include "ui_DiaryWindow.h"

#include <QCollator>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QMetaObject>
#include <QProcess>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QTabBar>
#include <QThread>

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

// At most 65536 bytes of the removals file are read for the problem line, however large the file
// has grown. Text past that point is left out of the line.
constexpr qint64 MaxRemovalsStateBytes = qint64{64} * 1024;

// QComboBox::addItem keeps its userData under Qt::UserRole, so currentData and findData with this
// role work on the full name. The visible text cannot serve for that: it may be cut, and it may
// carry the mark of the current player.
constexpr int NameRole = Qt::UserRole;

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

void SetUpTable(QTableView* table) {
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
}

// Keeps the reader's place in a table whose model is filled anew.
class KeptPlace {
public:
    // Has to be made before the model is filled, because a model reset clears the table's current
    // index. Only the row and column numbers are kept, not what the row showed, so after a refill
    // the same position may hold another exercise or day.
    explicit KeptPlace(QTableView* table)
        : table_(table), row_(table->currentIndex().row()),
          column_(table->currentIndex().column()) {}
    // Runs when the scope ends, so the model must be filled by then. A row past the new end is
    // clamped: row 7 in a table that now has 5 rows becomes row 4. With no current row (-1), or
    // with an empty model, nothing is selected.
    ~KeptPlace() {
        const QAbstractItemModel* model = table_->model();
        if (row_ >= 0 && model->rowCount() > 0) {
            table_->setCurrentIndex(
                model->index(std::min(row_, model->rowCount() - 1), std::max(column_, 0)));
        }
    }
    // A second copy would move the table's selection a second time when it is destroyed, so there
    // is exactly one keeper for one refill.
    KeptPlace(const KeptPlace&) = delete;
    KeptPlace& operator=(const KeptPlace&) = delete;
    KeptPlace(KeptPlace&&) = delete;
    KeptPlace& operator=(KeptPlace&&) = delete;

private:
    QTableView* table_;
    int row_;
    int column_;
};

// The box lists the rates slowest first; the value keeps 0 for the normal one.
constexpr std::array<SpeechRate, 3> RatesInTheBox = {SpeechRate::Slower, SpeechRate::Normal,
                                                     SpeechRate::Faster};

// Turns a position in the rate box into the number the settings store. Position 0 gives Slower and
// position 2 gives Faster; a position outside the array, such as the -1 of a box with nothing
// chosen, gives Normal.
std::uint32_t RateValueAt(int index) {
    const auto rate = index >= 0 && index < int(RatesInTheBox.size())
                          ? RatesInTheBox.at(std::size_t(index))
                          : SpeechRate::Normal;
    return static_cast<std::uint32_t>(rate);
}

// The inverse of RateValueAt for the listed rates: Normal, second in the array, gives 1. The array
// must stay in the order of the box's entries, or the box would show one rate and store another.
int RateIndexOf(SpeechRate rate) {
    return int(std::find(RatesInTheBox.begin(), RatesInTheBox.end(), rate) - RatesInTheBox.begin());
}

} // namespace

DiaryWindow::DiaryWindow(const QString& journalPath, bool foreign, QWidget* parent,
                         SpeechThread::EngineMaker speech)
    : QWidget(parent), ui(std::make_unique<Ui::DiaryWindow>()), days_(new DaysModel(this)),
      missed_(new MissedModel(this)), missedSorted_(new QSortFilterProxyModel(this)),
      speech_(std::move(speech)) {
    ui->setupUi(this);
    // The tab widget hands its focus to its bar, which the designer's tab order cannot name.
    QWidget::setTabOrder(ui->openClassButton, ui->tabs->tabBar());
    QWidget::setTabOrder(ui->tabs->tabBar(), ui->chart);
    // The map's controls are the tab's own, between the missed exercises and the switches.
    QWidgetList chain = ui->factsTab->TabOrder();
    chain.prepend(ui->missedTable);
    chain.append(ui->journalBox);
    // Each call links one neighbour to the next, so a chain of n widgets takes n - 1 calls.
    // Starting at 1 keeps at - 1 valid.
    for (qsizetype at = 1; at < chain.size(); ++at) {
        QWidget::setTabOrder(chain.at(at - 1), chain.at(at));
    }
    period_.Attach(ui->rangeBox);
    ui->problemLine->hide();
    ui->setAsideRow->hide();
    // Must be hidden before the first refresh: ShowVoices takes a hidden hint to mean that the
    // voices were not asked for yet.
    ui->speakHint->hide();
    ui->daysTable->setModel(days_);
    missedSorted_->setSourceModel(missed_);
    missedSorted_->setSortRole(MissedModel::SortRole);
    ui->missedTable->setModel(missedSorted_);
    for (QTableView* table : {ui->daysTable, ui->missedTable}) {
        SetUpTable(table);
    }
    // Unsorted at first: the ranking, most often wrong first.
    ui->missedTable->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Enabling sorting sorts at once by the header's indicator, so the indicator is set to no
    // column (-1) beforehand. Otherwise the ranking the model delivers would be lost before the
    // reader clicks a header.
    ui->missedTable->setSortingEnabled(true);

    // activated comes only from the user's own choice, not from setCurrentIndex, so refilling the
    // box during a refresh does not start another refresh.
    connect(ui->playerBox, &QComboBox::activated, this, &DiaryWindow::PlayerChosen);
    connect(ui->rangeBox, &QComboBox::activated, this, &DiaryWindow::Refresh);
    connect(ui->makeCurrentButton, &QPushButton::clicked, this, &DiaryWindow::MakeCurrentClick);
    connect(ui->newPlayerButton, &QPushButton::clicked, this, &DiaryWindow::NewPlayerClick);
    connect(ui->playAsButton, &QPushButton::clicked, this, &DiaryWindow::PlayAsClick);
    auto* classMenu = new QMenu(ui->classFolderButton);
    connect(classMenu->addAction(QStringLiteral("&Выбрать папку…")), &QAction::triggered, this,
            &DiaryWindow::ChooseClassFolder);
    connect(classMenu->addAction(QStringLiteral("&Не сохранять снимки")), &QAction::triggered, this,
            [this] { SetClassFolder(QString()); });
    ui->classFolderButton->setMenu(classMenu);
    connect(ui->openButton, &QPushButton::clicked, this, &DiaryWindow::OpenClick);
    connect(ui->openClassButton, &QPushButton::clicked, this, &DiaryWindow::OpenClassClick);
    connect(ui->exportButton, &QPushButton::clicked, this, &DiaryWindow::ExportClick);
    connect(ui->removePlayerButton, &QPushButton::clicked, this, &DiaryWindow::RemovePlayerClick);
    connect(ui->keepBox, &QComboBox::activated, this, &DiaryWindow::KeepChosen);
    connect(ui->reportButton, &QPushButton::clicked, this, &DiaryWindow::ReportClick);
    connect(ui->openSetAsideButton, &QPushButton::clicked, this,
            [this] { OpenJournal(shownSetAside_, true); });
    connect(ui->dismissSetAsideButton, &QPushButton::clicked, this,
            &DiaryWindow::DismissSetAsideClick);
    // toggled, unlike activated, also fires when code sets the box. LoadSettings therefore blocks
    // the signals of the boxes while it fills them in.
    connect(ui->journalBox, &QCheckBox::toggled, this, [this](bool on) {
        SwitchClick([on](ExtraSettings& settings) { settings.JournalOn = on; });
    });
    connect(ui->repeatBox, &QCheckBox::toggled, this, [this](bool on) {
        SwitchClick([on](ExtraSettings& settings) { settings.Repeat = on ? 1 : 0; });
    });
    connect(ui->speakBox, &QCheckBox::toggled, this, [this](bool on) {
        SwitchClick([on](ExtraSettings& settings) { settings.Speak = on ? 1 : 0; });
    });
    connect(ui->factsTab, &FactsTab::QuickSecondsChosen, this, &DiaryWindow::QuickSecondsChosen);
    connect(ui->speakRateBox, &QComboBox::activated, this, [this](int index) {
        const std::uint32_t value = RateValueAt(index);
        SwitchClick([value](ExtraSettings& settings) { settings.SpeakRate = value; });
    });
    connect(&poll_, &QTimer::timeout, this, &DiaryWindow::Poll);
    voiceWait_.setSingleShot(true);
    // A server that never answers is told; should it answer later, that is shown instead.
    connect(&voiceWait_, &QTimer::timeout, this, [this] { ShowVoiceHint(VoiceHintNoAnswer()); });

    // Comes after the models and connections are set, since it runs the first full Refresh. It
    // also creates source_, which Poll uses without a check, so the timer may start only
    // afterwards.
    OpenJournal(journalPath, foreign);
    poll_.start(PollMs);
}

// Both threads are waited for before the members go. Destroying a joinable std::thread ends the
// program, and so does destroying a running QThread; the reload also posts its result to this
// window, which must still exist when it does.
DiaryWindow::~DiaryWindow() {
    if (removal_.joinable()) {
        removal_.join();
    }
    if (reloading_) {
        reloading_->wait();
    }
}

void DiaryWindow::SetToday(LocalDay today) {
    period_.SetToday(today);
    Refresh();
}

QString DiaryWindow::JournalPath() const {
    return FromUtf8(source_->Path());
}

// Empty when the box has no entry, for currentData is then an invalid QVariant. Callers take an
// empty name as "no player": the title leaves it out and PlayAsClick does nothing.
QString DiaryWindow::ChosenPlayer() const {
    return ui->playerBox->currentData(NameRole).toString();
}

QString DiaryWindow::CurrentPlayer() const {
    return FromUtf8(PlayerOfRun(std::nullopt, settings_.Player));
}

// Replaces the source whole, as path and access are fixed when it is made. The Refresh that
// follows raises generation_, so a background reload still reading the former journal is dropped
// when it arrives.
void DiaryWindow::OpenJournal(const QString& path, bool foreign) {
    source_ = std::make_unique<DiarySource>(path.toStdString(), foreign ? JournalAccess::Immutable
                                                                        : JournalAccess::Read);
    Refresh();
}

// Where the registry key cannot be opened, the values read last stay in force. The controls are
// set from settings_ in either case, so a control whose change was not saved goes back to the
// value in use.
void DiaryWindow::LoadSettings() {
    if (const auto key = MakeDefaultRegistryKey()) {
        settings_ = LoadExtraSettings(*key);
    }
    // Without the blockers, setChecked would emit toggled, which calls SwitchClick; that saves the
    // settings and refreshes, which would load them again from within this very load.
    const QSignalBlocker journalBlocker(ui->journalBox);
    const QSignalBlocker repeatBlocker(ui->repeatBox);
    const QSignalBlocker speakBlocker(ui->speakBox);
    const QSignalBlocker rateBlocker(ui->speakRateBox);
    ui->journalBox->setChecked(settings_.JournalOn);
    ui->repeatBox->setChecked(settings_.Repeat != 0);
    ui->speakBox->setChecked(settings_.Speak != 0);
    ui->speakRateBox->setCurrentIndex(RateIndexOf(SpeechRateOf(settings_.SpeakRate)));
    ShowKeep();
    ShowVoices();
    Settings trainer;
    SettingsStore().LoadSettings(trainer);
    hiLevel_ = trainer.HiLevel;
    if (const auto key = MakeDefaultRegistryKey()) {
        quickSeconds_ = static_cast<int>(LoadQuickSeconds(*key));
    }
}

// Gathers what the facts tab needs as values, so that the tab does not have to reach back into
// this window. It belongs after FillPlayers, because the chosen player is read from the box.
void DiaryWindow::ShowFacts() {
    FactsAsk ask;
    ask.Path = source_->Path();
    ask.Access = source_->Access();
    ask.Player = ChosenPlayer().toStdString();
    ask.QuickSeconds = quickSeconds_;
    ask.HiLevel = hiLevel_;
    ask.Range = period_.Range();
    ask.Today = period_.Today();
    ui->factsTab->Show(std::move(ask));
}

void DiaryWindow::QuickSecondsChosen(int seconds) {
    const auto key = MakeDefaultRegistryKey();
    if (!key || !SaveQuickSeconds(*key, static_cast<std::uint32_t>(seconds))) {
        QMessageBox::critical(this, QStringLiteral("Дневник"),
                              QStringLiteral("Настройку не удалось сохранить."));
    }
    quickSeconds_ = seconds; // shown as set until the next refresh reads it back
}

// The order matters. The settings come first, since FillPlayers marks the current player from
// them. The box is filled before Load, which asks for the player chosen in it. The rows skipped
// and the journals set aside are stored before ShowProblems and ShowSetAside use them. The journal
// is released last, when nothing reads it any more.
void DiaryWindow::Refresh() {
    // Makes any reload already under way stale: its result was asked for with an earlier player,
    // range or journal.
    ++generation_;
    LoadSettings();
    source_->Ensure();
    FillPlayers(source_->Players());
    ShowView(source_->Load(ChosenPlayer().toStdString(), period_.Range(), period_.Today()));
    ShowFacts();
    // Set after the model is reset, which shows every column again.
    ui->missedTable->setColumnHidden(MissedModel::DueAgainColumn, settings_.Repeat == 0);
    lastAnswerId_ = source_->LastAnswerId();
    setAside_ = source_->Access() == JournalAccess::Immutable ? QStringList()
                                                              : SetAsideJournals(JournalPath());
    ShowProblems();
    ShowSetAside();
    ShowWhatApplies();
    ShowTitle();
    ReleaseJournal();
}

// Only a journal read in place is let go. A copy opened immutable stays open, as the trainer here
// does not write to it or rename it.
void DiaryWindow::ReleaseJournal() {
    if (!Foreign()) {
        source_->Release();
    }
}

// Switches only if the diary reads the roaming path and JournalFilePath now names another one. A
// foreign copy, or a journal opened from some other path, is left alone.
bool DiaryWindow::FollowMovedJournal() {
    if (Foreign() || JournalPath() != RoamingJournalPath() || JournalFilePath() == JournalPath()) {
        return false;
    }
    OpenJournal(JournalFilePath(), false);
    return true;
}

bool DiaryWindow::Foreign() const {
    return source_->Access() == JournalAccess::Immutable;
}

void DiaryWindow::ShowWhatApplies() {
    const bool foreign = Foreign();
    const QString why = foreign ? QStringLiteral("Показан дневник с другого компьютера: игрок и "
                                                 "настройки этого компьютера к нему не относятся.")
                                : QString();
    for (QWidget* control : std::initializer_list<QWidget*>{
             ui->makeCurrentButton, ui->newPlayerButton, ui->removePlayerButton, ui->journalBox,
             ui->repeatBox, ui->keepBox}) {
        // Only the disabling is done for all six. Whether "make current" may be pressed again
        // depends on the chosen player, which FillPlayers has decided already, so the branch below
        // leaves that button out.
        if (foreign) {
            control->setEnabled(false);
        }
        control->setToolTip(why);
        control->setAccessibleDescription(why);
    }
    if (!foreign) {
        ui->newPlayerButton->setEnabled(true);
        ui->removePlayerButton->setEnabled(!removing_);
        ui->journalBox->setEnabled(true);
        ui->repeatBox->setEnabled(true);
        ui->keepBox->setEnabled(true);
    }
    // Their descriptions tell the voices found here and the folder set.
    for (QWidget* control : std::initializer_list<QWidget*>{ui->speakBox, ui->classFolderButton}) {
        control->setEnabled(!foreign);
        control->setToolTip(why);
    }
    // The pace of a voice that is off changes nothing.
    ui->speakRateBox->setEnabled(!foreign && settings_.Speak != 0);
    ui->speakRateBox->setToolTip(why);
}

void DiaryWindow::ShowSetAside() {
    std::vector<std::string> dismissed;
    if (const auto key = MakeDefaultRegistryKey()) {
        dismissed = LoadDismissedSetAside(*key);
    }
    shownSetAside_.clear();
    // The newest one not dismissed; the names sort by the time in them.
    for (const QString& path : setAside_) {
        // Dismissals are stored as bare file names and compared as such. The loop does not stop at
        // a match, so the last undismissed path wins: of A, B and C with C dismissed, B is shown.
        // With all dismissed the path stays empty and the row is hidden.
        const std::string name = QFileInfo(path).fileName().toStdString();
        if (std::find(dismissed.begin(), dismissed.end(), name) == dismissed.end()) {
            shownSetAside_ = path;
        }
    }
    ui->setAsideLine->setText(shownSetAside_.isEmpty() ? QString() : SetAsideLine(shownSetAside_));
    ui->setAsideRow->setVisible(!shownSetAside_.isEmpty());
}

void DiaryWindow::DismissSetAsideClick() {
    const auto key = MakeDefaultRegistryKey();
    if (!key || shownSetAside_.isEmpty()) {
        return;
    }
    // The list is read anew and added to, so earlier dismissals stay. The Refresh below then shows
    // the next older journal not dismissed, if there is one.
    std::vector<std::string> dismissed = LoadDismissedSetAside(*key);
    dismissed.push_back(QFileInfo(shownSetAside_).fileName().toStdString());
    if (!SaveDismissedSetAside(*key, dismissed)) {
        QMessageBox::critical(this, QStringLiteral("Дневник"),
                              QStringLiteral("Настройку не удалось сохранить."));
    }
    Refresh();
}

// Only while the voice is on: the question may start the speech server.
void DiaryWindow::ShowVoices() {
    if (settings_.Speak == 0) {
        ui->speakHint->hide();
        ui->speakBox->setAccessibleDescription(QString());
        voiceWait_.stop();
        voiceQuestion_.reset();
        return;
    }
    // The hint itself records that the question was put, so the repeated refreshes do not ask
    // again. isHidden is used rather than isVisible, because the first refresh runs in the
    // constructor: a hint already shown there is still not visible until the window is. Switching
    // the voice off hides it, and switching it on asks anew.
    if (!ui->speakHint->isHidden()) {
        return; // asked already, or being asked
    }
    ShowVoiceHint(QStringLiteral("Голоса проверяются…"));
    ui->speakHint->show();
    voiceWait_.start(VoiceWaitMs);
    // The answer is only posted from the callback and handled in the window's event loop. That
    // keeps widgets on their own thread, and keeps voiceQuestion_ from being destroyed inside its
    // own callback.
    voiceQuestion_ = std::make_unique<SpeechThread>(speech_, [this](const SpeechVoices& voices) {
        QMetaObject::invokeMethod(
            this,
            [this, voices] {
                voiceWait_.stop();
                voiceQuestion_.reset(); // the answer is in: the connection closes
                ShowVoiceHint(VoiceHint(voices, FindSpeechSetup()));
            },
            Qt::QueuedConnection);
    });
}

// A reader hears it with the box.
void DiaryWindow::ShowVoiceHint(const QString& hint) {
    ui->speakHint->setText(VoiceHintRichText(hint));
    ui->speakBox->setAccessibleDescription(hint);
}

void DiaryWindow::FillPlayers(const std::vector<std::string>& players) {
    // This computer's player is none of a journal from elsewhere: neither marked nor listed
    // there, though a player of that name is chosen first.
    const QString current = Foreign() ? QString() : CurrentPlayer();
    // The first fill, with the box still empty, starts on this computer's player. Later fills keep
    // the reader's choice, so new answers do not change whose diary is shown.
    const QString chosen = ui->playerBox->count() > 0 ? ChosenPlayer() : CurrentPlayer();
    QStringList names;
    for (const std::string& name : players) {
        names.append(FromUtf8(name));
    }
    // The current player is listed before its first answer too.
    if (!current.isEmpty() && !names.contains(current)) {
        names.append(current);
    }
    QCollator collator(QLocale(QLocale::Russian, QLocale::Russia));
    std::sort(names.begin(), names.end(), collator);

    // Clearing and filling the box moves its current index several times; the blocker keeps these
    // passing states from being signalled.
    const QSignalBlocker blocker(ui->playerBox);
    ui->playerBox->clear();
    const QFontMetrics metrics = ui->playerBox->fontMetrics();
    for (const QString& name : names) {
        const QString mark = name == current ? QStringLiteral(" (сейчас играет)") : QString();
        ui->playerBox->addItem(ShownName(name, metrics) + mark, name);
        // A long name is cut in the list; the tooltip and a screen reader have it whole.
        const int at = ui->playerBox->count() - 1;
        ui->playerBox->setItemData(at, name, Qt::ToolTipRole);
        ui->playerBox->setItemData(at, name + mark, Qt::AccessibleTextRole);
    }
    // The former choice is kept if it is still listed, else the current player is taken. If that
    // one is not listed either, findData gives -1 and max turns it into the first entry.
    const int at = ui->playerBox->findData(names.contains(chosen) ? chosen : current, NameRole);
    ui->playerBox->setCurrentIndex(std::max(at, 0));
    ui->playerBox->setToolTip(ChosenPlayer());
    ui->makeCurrentButton->setEnabled(!Foreign() && ui->playerBox->count() > 0 &&
                                      ChosenPlayer() != current);
}

void DiaryWindow::ShowView(const DiaryView& view) {
    skippedRows_ = view.Skipped;
    const QString summary = RangeSummary(period_.Range(), view.Answers, view.RightFirstTry);
    ui->chart->SetDays(view.Days, summary);
    {
        // The inner scope ends the keeper right after SetDays, so the days table has its place
        // back before the missed table is filled. The second keeper below lasts until the function
        // returns.
        const KeptPlace place(ui->daysTable);
        days_->SetDays(view.Days);
    }
    const KeptPlace place(ui->missedTable);
    missed_->SetExercises(view.Missed);
    ui->daysTable->setAccessibleDescription(summary);
    ui->missedTable->setAccessibleDescription(view.Missed.empty() ? QStringLiteral("Ошибок нет")
                                                                  : QString());
}

// Collects the facts and leaves the wording to JournalProblemLines. What concerns this computer
// (snapshots, the roaming journal, removals, the class folder) is looked up only for a local
// journal, since it says nothing about a copy from elsewhere.
void DiaryWindow::ShowProblems() {
    JournalFacts facts;
    facts.Path = JournalPath();
    facts.State = source_->State();
    facts.Message = FromUtf8(source_->Message());
    facts.Foreign = source_->Access() == JournalAccess::Immutable;
    facts.SwitchedOff = !settings_.JournalOn;
    facts.Copying = source_->Copying();
    facts.LacksLog = source_->LacksLog();
    facts.ReadAroundDamage = source_->ReadsAroundDamage();
    facts.SetAside = setAside_;
    facts.SkippedRows = skippedRows_;
    if (!facts.Foreign) {
        facts.OnNetwork = JournalOnNetwork();
        facts.ClassFolder = FromUtf8(settings_.ClassFolder);
        facts.Snapshot = ReadSnapshotState(SnapshotStatePath());
        // Remembers which report is on screen. Poll compares it with the file each second and
        // calls this method again only when the time in it differs.
        snapshotToldMs_ = facts.Snapshot.UtcMs;
        roamingLeft_ = RoamingJournalLeft();
        facts.RoamingLeft = roamingLeft_;
        facts.KeepDays = settings_.KeepDays;
        if (QFile removals(RemovalsStatePath()); removals.open(QIODevice::ReadOnly)) {
            facts.RemovalsRefused = QString::fromUtf8(removals.read(MaxRemovalsStateBytes));
        }
    }
    const QStringList lines = JournalProblemLines(facts);
    ui->problemLine->setText(lines.join(QLatin1Char('\n')));
    ui->problemLine->setVisible(!lines.isEmpty());
}

void DiaryWindow::ShowTitle() {
    QString title = QStringLiteral("Дневник");
    const QString player = ChosenPlayer();
    if (!player.isEmpty()) {
        title += QStringLiteral(" — ") + ShownName(player, fontMetrics());
    }
    // A copy that may be changed, as replace works in place. A button takes a single ampersand as
    // a shortcut mark, so one in a name is doubled: "A & B" becomes "A && B" and shows as "A & B".
    // The ampersand in the button's own text stays the shortcut, and the accessible name needs no
    // doubling.
    QString shown = ShownName(player, fontMetrics());
    ui->playAsButton->setText(QStringLiteral("Игр&ать как %1")
                                  .arg(shown.replace(QLatin1Char('&'), QStringLiteral("&&"))));
    ui->playAsButton->setAccessibleName(QStringLiteral("Играть как %1").arg(player));
    ui->playAsButton->setEnabled(!player.isEmpty());
    ui->classFolderButton->setAccessibleDescription(
        settings_.ClassFolder.empty() ? QStringLiteral("Снимки не сохраняются")
                                      : QDir::toNativeSeparators(FromUtf8(settings_.ClassFolder)));
    if (source_->Access() == JournalAccess::Immutable) {
        title += QStringLiteral(" — %1 с другого компьютера, только чтение")
                     .arg(QFileInfo(JournalPath()).fileName());
    }
    setWindowTitle(title);
}

void DiaryWindow::PlayerChosen() {
    ui->makeCurrentButton->setEnabled(!Foreign() && ChosenPlayer() != CurrentPlayer());
    Refresh();
}

// A child on an account the class shares plays under its own name; the "Player" value stays.
void DiaryWindow::PlayAsClick() {
    const QString player = ChosenPlayer();
    const QString program = TrainerProgram();
    if (player.isEmpty()) {
        return;
    }
    // The name goes as an argument of its own in the list, so spaces in it do not split it. The
    // process is detached: it outlives the diary, and its id is kept for StartedTrainer.
    if (program.isEmpty() || !QProcess::startDetached(program, {QStringLiteral("--player"), player},
                                                      QString(), &trainerPid_)) {
        QMessageBox::critical(this, QStringLiteral("Дневник"),
                              QStringLiteral("Тренажёр не удалось запустить."));
    }
}

void DiaryWindow::ChooseClassFolder() {
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Папка класса"),
                                                             FromUtf8(settings_.ClassFolder));
    // A cancelled dialog gives an empty path. It must not be passed on, because an empty folder is
    // how the menu's other entry switches the snapshots off.
    if (!folder.isEmpty()) {
        SetClassFolder(QDir::toNativeSeparators(folder));
    }
}

void DiaryWindow::SetClassFolder(const QString& folder) {
    const std::string value = folder.toStdString();
    SwitchClick([&value](ExtraSettings& settings) { settings.ClassFolder = value; });
}

// Works on values read just now rather than on settings_, so a setting another program saved since
// the last refresh is not overwritten with an old one. settings_ itself is untouched; callers
// refresh to take the change over.
bool DiaryWindow::ChangeSettings(const std::function<void(ExtraSettings&)>& change) {
    const auto key = MakeDefaultRegistryKey();
    if (!key) {
        return false;
    }
    ExtraSettings settings = LoadExtraSettings(*key);
    change(settings);
    return SaveExtraSettings(*key, settings);
}

void DiaryWindow::MakeCurrentClick() {
    SwitchPlayer(ChosenPlayer());
}

void DiaryWindow::NewPlayerClick() {
    bool accepted = false;
    const QString name =
        QInputDialog::getText(this, QStringLiteral("Новый игрок"), QStringLiteral("Имя игрока:"),
                              QLineEdit::Normal, QString(), &accepted)
            .trimmed();
    if (!accepted) {
        return;
    }
    if (name.isEmpty()) {
        QMessageBox::warning(this, QStringLiteral("Новый игрок"),
                             QStringLiteral("Имя игрока не может быть пустым. Игрок не добавлен."));
        return;
    }
    // The name was trimmed first, so blanks at its ends do not count. A name of exactly the
    // longest length is accepted.
    if (CharacterCount(name) > LongestNewPlayerName) {
        QMessageBox::warning(this, QStringLiteral("Новый игрок"),
                             QStringLiteral("Имя игрока длиннее %1 знаков. Игрок не добавлен.")
                                 .arg(LongestNewPlayerName));
        return;
    }
    // Nothing is written to the journal for a new player. The name becomes the current one in the
    // settings, and FillPlayers lists it from there before its first answer.
    SwitchPlayer(name);
}

void DiaryWindow::SwitchPlayer(const QString& player) {
    const std::string name = player.toStdString();
    if (!ChangeSettings([&name](ExtraSettings& settings) { settings.Player = name; })) {
        QMessageBox::critical(this, QStringLiteral("Дневник"),
                              QStringLiteral("Игрока не удалось сохранить в настройках."));
        return;
    }
    // Two refreshes are needed. The first reads the new setting and so puts a player without
    // answers into the box; only then can the entry be found and chosen. The second loads the days
    // and mistakes of that player.
    Refresh();
    ui->playerBox->setCurrentIndex(ui->playerBox->findData(player, NameRole));
    Refresh();
}

void DiaryWindow::SwitchClick(const std::function<void(ExtraSettings&)>& change) {
    if (!ChangeSettings(change)) {
        QMessageBox::critical(this, QStringLiteral("Дневник"),
                              QStringLiteral("Настройку не удалось сохранить."));
    }
    // Runs after a failed save too: the control the user has just changed then goes back to the
    // value in force.
    Refresh();
}

void DiaryWindow::Poll() {
    // Opening the new place has already refreshed everything and released the journal, so nothing
    // is left for this round.
    if (FollowMovedJournal()) {
        return;
    }
    const bool local = source_->Access() != JournalAccess::Immutable;
    const QStringList setAside = local ? SetAsideJournals(JournalPath()) : QStringList();
    if (setAside != setAside_) {
        // The trainer renamed the file this diary may still have open and began a new one.
        source_->Reset();
    }
    // Ensure can change the state, for instance when a journal that could not be read becomes
    // readable, so the state is noted before it and compared after it.
    const JournalState before = source_->State();
    source_->Ensure();
    const std::int64_t last = source_->LastAnswerId();
    // A change of state, of the journals set aside or of the roaming leftover touches more than
    // the tables and takes a full Refresh. New answers alone are the frequent case and are read in
    // the background.
    if (setAside != setAside_ || source_->State() != before ||
        (local && RoamingJournalLeft() != roamingLeft_)) {
        Refresh();
    } else if (last != lastAnswerId_) {
        ReloadInBackground();
    }
    // A trainer that ends or starts tells of its snapshot meanwhile: a small local file.
    if (local && ReadSnapshotState(SnapshotStatePath()).UtcMs != snapshotToldMs_) {
        ShowProblems();
    }
    ReleaseJournal();
}

// What a reload hands from its thread to the window. It holds values only, no connection, so it
// can outlive the DiarySource that filled it.
struct DiaryWindow::Reloaded {
    std::uint64_t Generation = 0;
    bool Read = false; // else the journal could not be read there; the next poll tries again
    std::vector<std::string> Players;
    DiaryView View;
    std::int64_t LastAnswerId = 0;
};

void DiaryWindow::ReloadInBackground() {
    // One reload runs at a time. lastAnswerId_ stays old until the result is shown, so a poll
    // during a long reload finds the same difference again and comes here; it only notes that one
    // more reload is wanted, however many polls do so.
    if (!reloadShown_) {
        reloadAgain_ = true;
        return;
    }
    reloadAgain_ = false;
    if (reloading_) {
        reloading_->wait(); // its result is shown: the thread is ending, if not gone
    }
    reloadShown_ = false;
    // A connection of the thread's own: one connection is never used by two threads at once.
    const DayRange range = period_.Range();
    const LocalDay today = period_.Today();
    // Everything the thread reads is copied in the capture, since the widgets, period_ and source_
    // belong to the window's thread. The window pointer serves only as the target of the queued
    // call at the end.
    reloading_.reset(QThread::create([this, path = source_->Path(), access = source_->Access(),
                                      player = ChosenPlayer().toStdString(), range, today,
                                      generation = generation_] {
        DiarySource source(path, access);
        Reloaded reloaded;
        reloaded.Generation = generation;
        if (source.Ensure()) {
            // Read first: an answer added during the reload is read by the next one.
            reloaded.LastAnswerId = source.LastAnswerId();
            reloaded.Players = source.Players();
            reloaded.View = source.Load(player, range, today);
            // Checked after the reading, so that a journal that stops being ready midway does not
            // count as read.
            reloaded.Read = source.State() == JournalState::Ready;
        }
        QMetaObject::invokeMethod(
            this, [this, reloaded = std::move(reloaded)] { ShowReloaded(reloaded); },
            Qt::QueuedConnection);
    }));
    reloading_->start();
}

void DiaryWindow::ShowReloaded(const Reloaded& reloaded) {
    // Set before anything else: ReloadInBackground below would otherwise see a reload still under
    // way and only set its flag again.
    reloadShown_ = true;
    // For example, a reload begun at generation 7 is dropped if the user chose another player
    // meanwhile, as that Refresh made it 8 and has read the journal itself. An unread result
    // leaves lastAnswerId_ as it was, so the next poll sees the difference and tries again.
    if (reloaded.Generation == generation_ && reloaded.Read) {
        LoadSettings();
        FillPlayers(reloaded.Players);
        ShowView(reloaded.View);
        ShowFacts();
        ui->missedTable->setColumnHidden(MissedModel::DueAgainColumn, settings_.Repeat == 0);
        lastAnswerId_ = reloaded.LastAnswerId;
        ShowProblems(); // the rows left out may have changed
        ShowTitle();
    }
    if (reloadAgain_) {
        ReloadInBackground();
    }
}

void DiaryWindow::OpenClick() {
    const QString file = QFileDialog::getOpenFileName(
        this, QStringLiteral("Открыть дневник с другого компьютера"), QString(),
        QStringLiteral("Дневники Тримболы (*.sqlite3);;Все файлы (*)"));
    if (!file.isEmpty()) {
        OpenJournal(file, true);
    }
}

void DiaryWindow::OpenClassClick() {
    const QString folder = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Открыть папку класса"), FromUtf8(settings_.ClassFolder));
    if (folder.isEmpty()) {
        return;
    }
    // The class window is a child of this one but a window of its own by its flag. It deletes
    // itself when closed; if still open, it goes with its parent.
    auto* window = new ClassWindow(folder, this);
    window->setWindowFlag(Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // A fixed day is handed on before the window shows, so both windows count their ranges to the
    // same day.
    if (const std::optional<LocalDay> fixed = period_.FixedToday()) {
        window->SetToday(*fixed);
    }
    window->show();
}

void DiaryWindow::ReportClick() {
    ReportPreview preview(JournalReportMaker(source_->Path(), source_->Access()), period_.Today(),
                          this);
    preview.exec();
}

void DiaryWindow::ExportClick() {
    ExportCsv(ui->exportAllBox->isChecked(), ChosenPlayer());
}

void DiaryWindow::ExportCsv(bool all, const QString& player) {
    const QString suggested = QDir::home().filePath(
        all ? QStringLiteral("Тримбола.csv")
            : FittedFileName(QStringLiteral("Тримбола — %1").arg(FileNamePart(player)),
                             QStringLiteral(".csv")));
    const QString file = QFileDialog::getSaveFileName(
        this, QStringLiteral("Сохранить как CSV"), suggested, QStringLiteral("Файлы CSV (*.csv)"));
    if (file.isEmpty()) {
        return;
    }
    // The journal is released between reads, so it has to be opened again here. Ready gives null
    // when that fails; then no file is written and the error is told.
    source_->Ensure();
    Journal* journal = source_->Ready();
    // The days as the table counts them: each answer's own local day.
    const DaySpan days{period_.FirstDay(), period_.Today()};
    const QString error =
        journal
            ? ExportAnswers(*journal, JournalPath(),
                            days.Filter(all ? std::nullopt : std::optional(player.toStdString())),
                            days, file)
                  .Error
            : QStringLiteral("Дневник не удалось прочитать, файл не сохранён.");
    // Comes before the message box, which waits for the user: the trainer must not find the
    // journal held open for that long.
    ReleaseJournal();
    if (!error.isEmpty()) {
        QMessageBox::critical(this, QStringLiteral("Дневник"), error);
    }
}
