// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/Unit2.h"

#include "platform/ErrorBox.h"
#include "platform/SystemColors.h"
#include "quiz/Vocabulary.h"
#include "settings/ProgramFilesDialog.h"
#include "settings/SettingsStore.h"
#include "ui_Unit2.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QRadioButton>
#include <QShowEvent>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The gap between a caption and its field: 10 design pixels at 120 pixels per inch.
constexpr int CaptionGap = 8;

// The fields hold doubles, the settings whole numbers: the nearest one, halves to the even
// neighbour (2.5 gives 2, 3.5 gives 4), clamped to the 32-bit range.
std::int32_t RoundToInteger(double value) {
    const double rounded = std::nearbyint(value);
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    if (!(rounded >= low && rounded <= high)) {
        return rounded > 0 ? std::numeric_limits<std::int32_t>::max()
                           : std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(rounded);
}

void ConfigureNumberField(TEditNumVx* field, double value, double minValue, double maxValue) {
    field->SetValue(value);
    field->SetMaxValue(maxValue);
    field->SetMinValue(minValue);
    field->SetFilter(fltNatural);
    field->SetKeyWidth(TEditNumVx::DefaultKeyWidth);
    field->SetAutoSize(true);
    field->SetStep(1);
    field->SetColor(field->palette().color(QPalette::Base)); // the dialog's, not the desktop's
}

} // namespace

TForm2::TForm2(Settings& settings, std::int32_t& dialogLanguage, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::Form2>()), langItems_(new QButtonGroup(this)),
      settings_(settings), dialogLanguage_(dialogLanguage) {
    ui->setupUi(this);
    // A dialog frame without border icons: no close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setPalette(DesignPalette());
    // The designed items LangItem0.. stand for the languages of the table in their order. A
    // language without its item cannot be chosen here (a test asks for every one's).
    for (int item = 0; item < LanguageCount; ++item) {
        if (auto* button = findChild<QRadioButton*>(QStringLiteral("LangItem%1").arg(item))) {
            langItems_->addButton(button, item);
        }
    }
    connect(langItems_, &QButtonGroup::idToggled, this, [this] { LetTabReachTheSelectedItem(); });

    ConfigureNumberField(ui->NumForPrise, 20, 0, 99);
    ConfigureNumberField(ui->HiLevelSE, 20, 1, 40);
    ConfigureNumberField(ui->NumForDelay, 4, 1, 99);
    connect(ui->CheckPrise, &QCheckBox::clicked, this, GuardedSlot(this, &TForm2::CheckPriseClick));
    connect(ui->FindBtn, &QPushButton::clicked, this, GuardedSlot(this, &TForm2::FindBtnClick));
    connect(ui->OkBt, &QPushButton::clicked, this, GuardedSlot(this, &TForm2::OkBtClick));
    connect(ui->CancBt, &QPushButton::clicked, this, GuardedSlot(this, &TForm2::CancBtClick));
    connect(ui->SaveBt, &QPushButton::clicked, this, GuardedSlot(this, &TForm2::StartBtnClick));

    FormCreate();
}

TForm2::~TForm2() = default;

void TForm2::FormCreate() {
    for (QLabel* label : {ui->Label2, ui->Label3, ui->Label4}) {
        label->adjustSize();
    }
    const auto placeAfter = [](QWidget* widget, int left) { widget->move(left, widget->y()); };
    placeAfter(ui->NumForPrise, ui->CheckPrise->x() + ui->CheckPrise->width());
    placeAfter(ui->Label2, ui->NumForPrise->x() + ui->NumForPrise->width() + CaptionGap);
    placeAfter(ui->HiLevelSE, ui->Label4->x() + ui->Label4->width() + CaptionGap);
    placeAfter(ui->NumForDelay, ui->Label3->x() + ui->Label3->width() + CaptionGap);
    const int bevel2Width =
        std::max(ui->NumForDelay->x() + ui->NumForDelay->width() + CaptionGap, ui->Bevel3->width());
    ui->Bevel2->resize(bevel2Width, ui->Bevel2->height());
    FitToControls();
    NameFieldsAfterCaptions();
}

// A screen reader names each field after the caption beside it, or after its group; the
// captions themselves are labels it does not connect with the fields.
void TForm2::NameFieldsAfterCaptions() {
    ui->LangGroup->setAccessibleName(ui->Label1->text());
    ui->NumForPrise->SetAccessibleName(ui->CheckPrise->text() + QLatin1Char(' ') +
                                       ui->Label2->text());
    ui->NamePrise->setAccessibleName(QStringLiteral("Внешняя программа"));
    ui->HiLevelSE->SetAccessibleName(ui->Label4->text());
    ui->NumForDelay->SetAccessibleName(ui->Label3->text());
}

void TForm2::FitToControls() {
    ui->ClientArea->resize(ui->ClientArea->childrenRect().bottomRight().x() + 1,
                           ui->ClientArea->childrenRect().bottomRight().y() + 1);
    const QPoint margin = ui->ClientArea->pos();
    setFixedSize(ui->ClientArea->width() + 2 * margin.x(),
                 ui->ClientArea->height() + 2 * margin.y());
}

void TForm2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        RunGuarded([this] { FormActivate(); });
        // The first tab stop, the language choice, has the focus.
        (langItems_->checkedButton() ? langItems_->checkedButton() : ui->LangItem0)->setFocus();
    }
}

void TForm2::keyPressEvent(QKeyEvent* event) {
    // Escape is the cancel button; closing by other means leaves the chosen language as it was.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        ui->CancBt->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForm2::FormActivate() {
    ui->NamePrise->setText(QString::fromStdString(settings_.PrizeProgram));
    ui->CheckPrise->setChecked(settings_.PrizeEnabled);
    ui->NumForPrise->SetValue(settings_.PrizeGoal);
    UpdatePrizeControls();
    // The field counts whole seconds.
    const std::int32_t delaySeconds = settings_.DelayMs / 1000;
    ui->NumForDelay->SetValue(delaySeconds);
    ui->HiLevelSE->SetValue(settings_.HiLevel);
}

void TForm2::SelectLanguageItem(int index) {
    if (QAbstractButton* item = langItems_->button(index)) {
        item->setChecked(true);
    } else {
        // An exclusive group never lets go of its last checked button by itself.
        langItems_->setExclusive(false);
        for (QAbstractButton* each : langItems_->buttons()) {
            each->setChecked(false);
        }
        langItems_->setExclusive(true);
    }
    LetTabReachTheSelectedItem();
}

// The language choice is one tab stop, and it lands on the selected item (the first when none
// is), so that Space there does not pick another language.
void TForm2::LetTabReachTheSelectedItem() {
    QAbstractButton* selected = langItems_->checkedButton();
    if (!selected) {
        selected = langItems_->button(0);
    }
    for (QAbstractButton* item : langItems_->buttons()) {
        item->setFocusPolicy(item == selected ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

int TForm2::SelectedLanguageItem() const {
    return langItems_->checkedId();
}

void TForm2::UpdatePrizeControls() {
    const bool enabled = ui->CheckPrise->isChecked();
    ui->FindBtn->setEnabled(enabled);
    ui->NumForPrise->SetEnabled(enabled);
    ui->NamePrise->setEnabled(enabled);
    QPalette fieldPalette = ui->NamePrise->palette();
    fieldPalette.setColor(QPalette::Base,
                          enabled ? palette().color(QPalette::Base) : ActiveBorderColor());
    ui->NamePrise->setPalette(fieldPalette);
}

void TForm2::CheckPriseClick() {
    UpdatePrizeControls();
}

void TForm2::FindBtnClick() {
    const QString path = ChooseProgramFile(this);
    if (!path.isEmpty()) {
        ui->NamePrise->setText(path);
    }
}

// OK and Save read the same fields, each in its own order of steps: a number field that cannot
// be read stops either at that field, after what came before it has taken effect.
std::int32_t TForm2::ShownLanguage() const {
    return SelectedLanguageItem() + 1;
}

std::string TForm2::ShownPrizeProgram() const {
    return ui->NamePrise->text().toStdString();
}

std::int32_t TForm2::ShownPrizeGoal() const {
    return RoundToInteger(ui->NumForPrise->Value());
}

std::int32_t TForm2::ShownHiLevel() const {
    return RoundToInteger(ui->HiLevelSE->Value());
}

void TForm2::OkBtClick() {
    dialogLanguage_ = ShownLanguage();
    settings_.PrizeProgram = ShownPrizeProgram();
    settings_.PrizeEnabled = ui->CheckPrise->isChecked();
    settings_.PrizeGoal = ShownPrizeGoal();
    settings_.DelayMs = RoundToInteger(1000 * ui->NumForDelay->Value());
    settings_.HiLevel = static_cast<std::uint8_t>(ShownHiLevel());
    accept();
}

void TForm2::CancBtClick() {
    reject();
}

// Closing the dialog by other means is a cancel too, so an earlier OK's language is not
// applied again without being confirmed.
void TForm2::reject() {
    dialogLanguage_ = 0;
    QDialog::reject();
}

// A field or a write that fails stops the save there; the values written before it are put in
// place before its box shows, and should even that fail, the next box says so.
void TForm2::StartBtnClick() {
    std::vector<QString> failures;
    const auto note = [&failures](const QString& message) { failures.push_back(message); };
    SettingsStore store;
    store.OpenSettingsForWriting();
    RunGuarded(
        [&] {
            store.WriteSettingInteger(SettingName::Language, ShownLanguage());
            store.WriteSettingFlag(SettingName::PrizeEnabled, ui->CheckPrise->isChecked());
            store.WriteSettingInteger(SettingName::PrizeGoal, ShownPrizeGoal());
            store.WriteSettingText(SettingName::PrizeProgram, ShownPrizeProgram());
            // Stored in whole seconds, where OK keeps milliseconds.
            store.WriteSettingInteger(SettingName::Delay, RoundToInteger(ui->NumForDelay->Value()));
            store.WriteSettingInteger(SettingName::HiLevel, ShownHiLevel());
        },
        note);
    RunGuarded([&] { store.FinishWriting(); }, note);
    for (const QString& failure : failures) {
        ShowErrorBox(failure);
    }
}
