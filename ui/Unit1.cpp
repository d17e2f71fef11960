// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Unit1.h"

#include "platform/CommandLine.h"
#include "platform/ErrorBox.h"
#include "platform/KeyboardLayout.h"
#include "platform/Pause.h"
#include "platform/SystemColors.h"
#include "settings/ExtraSettings.h"
#include "settings/SettingsStore.h"
#include "settings/Unit2.h"
#include "ui/AnswerJournal.h"
#include "ui/MenuKeys.h"
#include "ui/NamedColors.h"
#include "ui/OwnVoice.h"
#include "ui/PlayerOption.h"
#include "ui/RepeatStart.h"
#include "ui/SpokenStatus.h"
#include "ui/Unit3.h"
#include "ui/UpperCaseInput.h"
#include "ui_Unit1.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QLayout>
#include <QScopeGuard>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <utility>

Settings ProgramSettings;
Vocabulary ProgramVocabulary;
Quiz ProgramQuiz(ProgramVocabulary, ProgramSettings);
std::int32_t DialogLanguage = 0;

namespace {

// Design values are made at 120 pixels per inch; these are them at Qt's 96.
constexpr int WindowMargin = 12;           // 15 around the client area
constexpr int StatisticsFrame = 11;        // 14 wider than the counter it frames
constexpr QPoint DesignPosition(282, 142); // 353, 178 on the screen

void SetColour(QWidget* widget, QPalette::ColorRole role, QRgb colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, QColor(colour)); // in every state, so a disabled field keeps it
    widget->setPalette(palette);
}

// A label that sizes itself to its text, one line; an empty one keeps the height of a line.
void SetLabelText(QLabel* label, const QString& text) {
    label->setText(text);
    const QFontMetrics metrics(label->font());
    label->resize(metrics.size(Qt::TextSingleLine, text.isEmpty() ? QStringLiteral(" ") : text));
}

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The tests fix the draw by naming its seed in TRIMBOLA_SEED; every other start takes the
// time of day's.
void SeedTheDraw(RandomSource& random) {
    bool named = false;
    const uint seed = qEnvironmentVariable("TRIMBOLA_SEED").toUInt(&named);
    if (named) {
        random.Seed(seed);
    } else {
        random.SeedFromClock();
    }
}

} // namespace

// The spoken status area sits outside the client area, which it would otherwise not fit.
TForm1::TForm1(QWidget* parent, SpeechThread::EngineMaker speech)
    : QMainWindow(parent), ui(std::make_unique<Ui::TForm1>()), spoken_(new TSpokenStatus(this)),
      voice_(new TOwnVoice(std::move(speech), this)), journal_(std::make_unique<AnswerJournal>()) {
    ui->setupUi(this);
    // A title bar without the system menu, so without buttons and without a close box. Qt
    // would add the system menu (and with it the close box) for minimise and maximise hints.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    move(DesignPosition); // a top-level form's position does not come from its .ui file
    setPalette(DesignPalette());
    SetColour(ui->AllAnswer, QPalette::WindowText, clBlue);
    SetColour(ui->CorrAnswer, QPalette::WindowText, clBlue);
    SetColour(ui->Label1, QPalette::WindowText, clPurple);
    SetColour(ui->Answ, QPalette::Text, clBlue);
    SetColour(ui->Answ, QPalette::Base, ScrollBarColor().rgb());
    UpperCaseAsTyped(ui->Answ);
    ui->Answ->installEventFilter(this);
    new TMenuKeys(ui->MainMenu, {ui->Answ, ui->NextBtn});

    connect(ui->NextBtn, &QPushButton::clicked, this, GuardedSlot(this, &TForm1::NextBtnClick));
    connect(ui->Lang, &QAction::triggered, this, GuardedSlot(this, &TForm1::LangClick));
    connect(ui->About, &QAction::triggered, this, GuardedSlot(this, &TForm1::AboutClick));
    // The question that waited for the voices, if it is still the one shown.
    connect(voice_, &TOwnVoice::WaitOver, this, &TForm1::TellQuestion);
    connect(voice_, &TOwnVoice::VoicesLate, this, &TForm1::TellLateQuestion);

    RunGuarded([this] { FormCreate(); });
    ui->Answ->setFocus();
    FitToControls();
}

TForm1::~TForm1() = default;

LanguageHooks TForm1::Hooks() {
    return {[this](const std::string& caption) { SetCaption(caption); },
            [](const LanguageTable& language) {
                SelectKeyboardLayout(std::string(language.LayoutId),
                                     std::string(language.X11Layout));
            }};
}

void TForm1::SetCaption(const std::string& caption) {
    setWindowTitle(FromUtf8(caption));
}

void TForm1::FormCreate() {
    ProgramSettings.SetStartDefaults();
    // Each value that could not be read is reported; start-up goes on with its default.
    for (const ValueReadFailure& failure : SettingsStore().LoadSettings(ProgramSettings)) {
        ShowErrorBox(FromUtf8(failure.Message));
    }
    // The values beside the six, read once for all that needs them.
    const auto key = MakeDefaultRegistryKey();
    const ExtraSettings extras = key ? LoadExtraSettings(*key) : ExtraSettings{};
    if (extras.Speak != 0) {
        voice_->SwitchOn(*ui->Qwet, SpeechRateOf(extras.SpeakRate));
    }
    const std::optional<std::string> namedPlayer =
        extras.JournalOn ? PlayerNamedOnCommandLine() : std::nullopt;
    SeedTheDraw(ProgramQuiz.Random());
    RepeatMissedFromJournal(ProgramQuiz, extras, namedPlayer);
    ProgramQuiz.StartQuiz(ProgramSettings.Language, Hooks());
    journal_->Start(ProgramQuiz.CurrentLanguage, *ui->Qwet, extras, namedPlayer);
    AskNewQuestion();
}

void TForm1::ShowStatistics() {
    SetLabelText(ui->AllAnswer, FromUtf8(ProgramQuiz.TotalText()));
    ui->Bevel1->resize(ui->AllAnswer->width() + StatisticsFrame, ui->Bevel1->height());
    SetLabelText(ui->CorrAnswer, FromUtf8(ProgramQuiz.CorrectText()));
    ui->Bevel2->resize(ui->CorrAnswer->width() + StatisticsFrame, ui->Bevel2->height());
    FitToControls();
}

void TForm1::AskNewQuestion() {
    SetLabelText(ui->Label1, QString());
    ui->Answ->clear();
    SetColour(ui->Answ, QPalette::Text, clBlue);
    ProgramQuiz.NewQuestion();
    ShowStatistics();
    SetLabelText(ui->Qwet, FromUtf8(ProgramQuiz.QuestionText));
    // A reader asked to read the question again says its words, not the window's spelling.
    ui->Qwet->setAccessibleDescription(FromUtf8(ProgramQuiz.SpokenQuestionText()));
    ui->Answ->move(ui->Qwet->x() + ui->Qwet->width(), ui->Answ->y());
    FitToControls();
    questionOpen_ = true;
    questionToReader_ = false;
    TellQuestion();
    journal_->QuestionShown();
}

// Only while the window is active: a reader ignores what an inactive window says, and the
// window says the question again whenever it becomes active. In its spoken form, which the
// question label's description holds.
void TForm1::SayQuestion() {
    if (isActiveWindow() && !voice_->CanSay(ProgramQuiz.CurrentLanguage) && !voice_->Waiting()) {
        spoken_->Say(TSpokenStatus::Line::Question, ui->Qwet->accessibleDescription());
        questionToReader_ = questionToReader_ || QAccessible::isActive();
    }
}

// While the voices are not known yet the question waits, so that it is said once.
void TForm1::TellQuestion() {
    if (voice_->CanSay(ProgramQuiz.CurrentLanguage)) {
        voice_->Say(ProgramQuiz.CurrentLanguage, ui->Qwet->accessibleDescription());
    } else {
        SayQuestion();
    }
}

// The voices came after the question had gone to the reader, who may not be there.
void TForm1::TellLateQuestion() {
    if (questionOpen_ && !questionToReader_ && voice_->CanSay(ProgramQuiz.CurrentLanguage)) {
        voice_->Say(ProgramQuiz.CurrentLanguage, ui->Qwet->accessibleDescription());
    }
}

// The verdicts are Russian in every language of the questions.
void TForm1::TellFeedback(const QString& text, const QString& voiced) {
    constexpr LanguageId Russian = 3;
    if (voice_->CanSay(Russian)) {
        voice_->Say(Russian, voiced.isEmpty() ? text : voiced);
    } else {
        spoken_->Say(TSpokenStatus::Line::Feedback, text);
    }
}

void TForm1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // After the reader has heard the window and its focused control.
        QTimer::singleShot(0, this, [this] { SayQuestion(); });
    }
}

// The own voice is not heard after the program, whatever the server still has queued.
void TForm1::closeEvent(QCloseEvent* event) {
    voice_->Hush();
    QMainWindow::closeEvent(event);
}

void TForm1::SetDialogs(TForm2* settingsDialog, TForm3* aboutWindow) {
    form2_ = settingsDialog;
    form3_ = aboutWindow;
}

void TForm1::LangClick() {
    if (!form2_) {
        return;
    }
    const auto back = qScopeGuard([this] { ReturnFocus(); });
    form2_->SelectLanguageItem(ProgramQuiz.CurrentLanguage - 1);
    if (form2_->exec() == QDialog::Accepted) {
        // A prize that failed may have been mended in the dialog; its goal counts afresh.
        prizeFailed_ = false;
    }
    if (DialogLanguage != 0) {
        ProgramQuiz.ChangeLanguage(static_cast<LanguageId>(DialogLanguage), Hooks());
        AskNewQuestion();
    }
}

void TForm1::AboutClick() {
    if (form3_) {
        const auto back = qScopeGuard([this] { ReturnFocus(); });
        form3_->exec();
    }
}

// The control that has the focus when a window opens from the menu gets it back when that
// window closes (the handlers run this from a scope guard, so also when they end early); the
// window takes it up when it is active again.
void TForm1::ReturnFocus() {
    // In the revealed state only the continue button can have it.
    QWidget* control = ui->Answ->isEnabled() ? static_cast<QWidget*>(ui->Answ) : ui->NextBtn;
    if (control->isEnabled() && control->isVisible()) {
        control->setFocus(Qt::OtherFocusReason);
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->Answ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            RunGuarded([this] { AnswKeyDown(); });
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::AnswKeyDown() {
    const std::string typed = ui->Answ->text().toStdString();
    AnswerRecord answer = journal_->Take(ProgramQuiz, typed);
    const AnswerOutcome outcome = ProgramQuiz.EvaluateAnswer(typed);
    questionOpen_ = questionOpen_ && outcome == AnswerOutcome::NotUnderstood;
    // Kept once the verdict is in view, so that the journal never delays it.
    auto keep = qScopeGuard([&] { journal_->Keep(std::move(answer), outcome); });
    switch (outcome) {
    case AnswerOutcome::Stop:
        close();
        break;
    case AnswerOutcome::Correct:
        keep.dismiss();
        AcceptCorrectAnswer(std::move(answer));
        break;
    case AnswerOutcome::NotUnderstood:
        ui->Answ->clear();
        SetLabelText(ui->Label1, FromUtf8(NotUnderstoodFeedback));
        TellFeedback(ui->Label1->text());
        FitToControls();
        break;
    case AnswerOutcome::TryAgain:
        AskAgain();
        break;
    case AnswerOutcome::Reveal:
        RevealAnswer();
        break;
    }
}

void TForm1::ShowFeedback(const QString& text, QRgb colour, const QString& spoken,
                          const QString& voiced) {
    SetLabelText(ui->Label1, text);
    CentreUnderQuestion(ui->Label1);
    SetColour(ui->Label1, QPalette::WindowText, colour);
    TellFeedback(spoken.isEmpty() ? text : spoken, voiced);
}

void TForm1::AcceptCorrectAnswer(AnswerRecord answer) {
    ShowStatistics();
    SetColour(ui->Answ, QPalette::Text, clLime);
    ShowFeedback(FromUtf8(CorrectFeedback), clLime);
    ui->Answ->setEnabled(false); // the typed answer stays in view
    FitToControls();
    repaint();
    // The pause is counted from the praise in view. The answer is written within it, so that a
    // kill or a power cut during it loses nothing the child has seen praised, and a journal
    // that keeps the write waiting never makes the pause longer.
    const auto praised = std::chrono::steady_clock::now();
    journal_->Keep(std::move(answer), AnswerOutcome::Correct);
    journal_->WritePending();
    PauseUntil(praised + std::chrono::milliseconds(ProgramSettings.DelayMs));
    HandOverFocus();
    if (!prizeFailed_ && ProgramQuiz.PrizeDue()) {
        const CommandLineStart prize = StartCommandLine(ProgramSettings.PrizeProgram);
        if (prize) {
            voice_->LetFinish();
            close();
            return;
        }
        // The box says why; the child plays on and is not told again after every answer.
        prizeFailed_ = true;
        ShowErrorBox(StartFailureText(prize));
    }
    AskNewQuestion();
}

// The answer field takes the focus back by way of the hidden button, so that it shows its
// cursor again after being disabled.
void TForm1::HandOverFocus() {
    ui->FictivBtn->show();
    ui->FictivBtn->setFocus();
    ui->Answ->setEnabled(true);
    ui->Answ->setFocus();
    ui->FictivBtn->hide();
}

void TForm1::AskAgain() {
    ui->Answ->clear();
    ShowFeedback(FromUtf8(TryAgainFeedback), clPurple, QString(), FromUtf8(TryAgainFeedbackVoiced));
    FitToControls();
}

void TForm1::RevealAnswer() {
    ShowStatistics();
    SetColour(ui->Answ, QPalette::Text, clRed); // the wrong answer stays in view
    ShowFeedback(FromUtf8(ProgramQuiz.RevealText()), clRed,
                 FromUtf8(ProgramQuiz.SpokenRevealText()));
    ui->Answ->setEnabled(false);
    CentreUnderQuestion(ui->NextBtn);
    ui->NextBtn->show();
    ui->NextBtn->setFocus();
    FitToControls();
    repaint();
}

void TForm1::NextBtnClick() {
    ui->NextBtn->hide();
    ui->Answ->setEnabled(true);
    ui->Answ->setFocus();
    AskNewQuestion();
}

// A line wider than the question row starts at the left edge instead of being cut off there.
void TForm1::CentreUnderQuestion(QWidget* control) {
    const int left = (ui->Answ->width() + ui->Qwet->width() - control->width()) / 2;
    control->move(std::max(left, 0), control->y());
}

// The client area holds exactly the shown controls, with the margin around it.
void TForm1::FitToControls() {
    QSize client;
    for (const QWidget* control :
         ui->ClientArea->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!control->isHidden()) {
            client = client.expandedTo(
                QSize(control->x() + control->width(), control->y() + control->height()));
        }
    }
    ui->ClientArea->resize(client);
    const QSize central = client + QSize(2 * WindowMargin, 2 * WindowMargin);
    ui->centralwidget->setMinimumSize(central);
    // The window's own minimum follows at once, not when the layout's posted request comes in,
    // so that it can shrink now.
    layout()->activate();
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        resize(central.width(), central.height() + ui->MainMenu->sizeHint().height());
    }
}
