// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/window/FactsTab.h"

#include "diary/export/DiaryText.h"
#include "diary/window/FactGrid.h"
#include "diary/window/FactGridModel.h"
#include "diary/window/FactText.h"
#include "quiz/Vocabulary.h"
#include "ui_FactsTab.h"

#include <QSignalBlocker>

#include <utility>

namespace {

FactGridModel::Cell CellOf(const FactMap& map, const Exercise& fact, int hiLevel) {
    const FactFigures& figures = map.Of(fact);
    // A fact above the limit keeps its mark and state and only its colour is greyed. One never
    // asked has no colour to grey, and the model hatches it.
    const bool above = !AskedAtLimit(fact, hiLevel);
    const QColor fill = StateColor(figures.State);
    return {ShownMark(figures.State), FactSentence(fact, figures, above),
            above ? GreyedColor(fill) : fill, above};
}

} // namespace

FactsTab::FactsTab(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::FactsTab>()),
      additions_(new FactGridModel(true, this)), subtractions_(new FactGridModel(false, this)) {
    ui->setupUi(this);
    SetUpFactGrid(ui->additionGrid, additions_, ShownMark(FactState::Fluent));
    SetUpFactGrid(ui->subtractionGrid, subtractions_, ShownMark(FactState::Fluent));
    // The entry's data, not its place, carries the language; 0 stands for all of them and is
    // turned into an empty choice in Start.
    ui->languageBox->addItem(QStringLiteral("Все языки"), 0);
    for (int language = 1; language <= LanguageCount; ++language) {
        ui->languageBox->addItem(LanguageName(LanguageId(language)), language);
    }
    ui->legend->setText(LegendText(QuickSeconds()));
    ui->legend->setAccessibleName(QStringLiteral("Обозначения"));
    poll_.setInterval(PollMs);
    connect(&poll_, &QTimer::timeout, this, &FactsTab::Poll);
    // activated comes only from the user's choice, not from a change made in code.
    connect(ui->languageBox, &QComboBox::activated, this, &FactsTab::Start);
    connect(ui->quickBox, &QSpinBox::valueChanged, this, [this](int seconds) {
        if (ask_) {
            ask_->QuickSeconds = seconds;
        }
        ui->legend->setText(LegendText(seconds));
        emit QuickSecondsChosen(seconds);
        Start();
    });
}

// Defined here, where Ui::FactsTab is a complete type, as the unique_ptr needs to delete it.
FactsTab::~FactsTab() = default;

int FactsTab::QuickSeconds() const {
    return ui->quickBox->value();
}

void FactsTab::SetQuickSeconds(int seconds) {
    // valueChanged also fires for a value set in code. Unblocked, it would report the limit as the
    // user's choice and start a reading of the old ask.
    const QSignalBlocker blocker(ui->quickBox);
    ui->quickBox->setValue(seconds);
    // Read back from the box, which may have clamped the value to its range.
    ui->legend->setText(LegendText(QuickSeconds()));
}

QWidgetList FactsTab::TabOrder() const {
    return {ui->languageBox, ui->quickBox, ui->knownChart, ui->additionGrid, ui->subtractionGrid};
}

void FactsTab::Show(FactsAsk ask) {
    // Before Start, which takes the limit from the box and not from the ask.
    SetQuickSeconds(ask.QuickSeconds);
    ask_ = std::move(ask);
    Start();
}

void FactsTab::Start() {
    if (!ask_) {
        return;
    }
    const int language = ui->languageBox->currentData().toInt();
    ask_->Language = language == 0 ? std::nullopt : std::optional(LanguageId(language));
    ask_->QuickSeconds = QuickSeconds();
    // The thread gets its own copy of the ask. The exchange leaves watch_ truly empty, where a
    // plain move would leave a moved-from watch in it; a Start before the watch is back hands over
    // none, and one is made anew.
    work_.Start([ask = *ask_,
                 watch = std::exchange(watch_, std::nullopt)](const std::stop_token& stop) mutable {
        return WorkOutFacts(ask, std::move(watch), stop);
    });
    // The result does not carry its limit, so it is kept here for ShowFacts.
    shownHiLevel_ = ask_->HiLevel;
    if (!poll_.isActive()) {
        poll_.start();
    }
}

void FactsTab::Poll() {
    if (std::optional<FactsShown> shown = work_.Take()) {
        // Back for the next Start. A failed reading brings none, so the next one begins from
        // nothing.
        watch_ = std::move(shown->Watch);
        ShowFacts(*shown);
    }
    if (!work_.Busy()) {
        poll_.stop();
    }
}

void FactsTab::ShowFacts(const FactsShown& shown) {
    const int hiLevel = shownHiLevel_;
    const int known = shown.Map.Count(FactState::Fluent, hiLevel);
    // Both counts are taken at the limit, so 143 now and 131 a week ago give +12. After a failed
    // reading the map is an empty one, and the grids below are filled from it, not left with the
    // player before.
    ui->headline->setText(shown.Read ? KnownHeadline(known, FactsAtLimit(hiLevel), hiLevel,
                                                     known - shown.KnownWeekAgo)
                                     : QStringLiteral("Дневник не удалось прочитать: что знает "
                                                      "игрок, не показано."));
    ui->countsLine->setText(
        QStringLiteral("При пределе %1: %2").arg(hiLevel).arg(StateCounts(shown.Map, hiLevel)));
    for (FactGridModel* grid : {additions_, subtractions_}) {
        // Fill calls the function at once and does not keep it, so holding shown by reference is
        // enough.
        grid->Fill(
            [&shown, hiLevel](const Exercise& fact) { return CellOf(shown.Map, fact, hiLevel); });
    }
    // After the headline is set, as it repeats that text.
    ui->additionGrid->setAccessibleDescription(ui->headline->text());
    ui->knownChart->SetWeeks(shown.Weeks);
    emit Shown();
}
