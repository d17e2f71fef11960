// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/SpeechThread.h"
#include "quiz/Quiz.h"
#include "quiz/Vocabulary.h"
#include "settings/Settings.h"

#include <QMainWindow>

#include <cstdint>
#include <memory>
#include <string>

class AnswerJournal;
struct AnswerRecord;
class QLabel;
class TForm2;
class TForm3;
class TOwnVoice;
class TSpokenStatus;

namespace Ui {
class TForm1;
}

// The program-wide objects: they exist before the main window is created and live for the
// whole run.
extern Settings ProgramSettings;
extern Vocabulary ProgramVocabulary;
extern Quiz ProgramQuiz;
extern std::int32_t DialogLanguage; // the settings dialog's result: 0 or the chosen language

// The main window: asks the question in words, takes the typed result and shows the verdict
// and the running statistics.
class TForm1 : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm1)

public:
    // The trainer's own voice, when "Speak" is on, speaks through the engine the maker makes.
    explicit TForm1(QWidget* parent = nullptr,
                    SpeechThread::EngineMaker speech = &MakeSpeechEngine);
    ~TForm1() override;

    // What installing a language does to this window and the keyboard.
    LanguageHooks Hooks();
    void SetCaption(const std::string& caption);

    void ShowStatistics();
    void AskNewQuestion();

    // The settings dialog and the about window that the menu opens; they outlive this window's
    // use of them.
    void SetDialogs(TForm2* settingsDialog, TForm3* aboutWindow);

public slots:
    void LangClick();
    void AboutClick();
    void NextBtnClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    // Return or Enter in the answer field, which the event filter picks out.
    void AnswKeyDown();
    void AcceptCorrectAnswer(AnswerRecord answer);
    void AskAgain();
    void RevealAnswer();
    void HandOverFocus();
    void CentreUnderQuestion(QWidget* control);
    // What the reader is told is the text itself unless a spoken form is given; the own voice
    // is told the voiced form where the reader's would be misread.
    void ShowFeedback(const QString& text, QRgb colour, const QString& spoken = QString(),
                      const QString& voiced = QString());
    void FitToControls();
    // The question and the verdicts go to the own voice when it can say them, else to the
    // reader: never to both.
    void TellQuestion();
    // The own voice says the question shown, if nobody has heard it yet and it is unanswered.
    void TellLateQuestion();
    // The voice is handed the spoken form when there is one.
    void TellFeedback(const QString& text, const QString& voiced = QString());
    // What the reader hears again when the window becomes active.
    void SayQuestion();
    void ReturnFocus();

    std::unique_ptr<Ui::TForm1> ui;
    TSpokenStatus* spoken_;
    TOwnVoice* voice_;
    TForm2* form2_ = nullptr;
    TForm3* form3_ = nullptr;
    std::unique_ptr<AnswerJournal> journal_;
    bool prizeFailed_ = false;      // the prize did not start, and is not tried again
    bool questionOpen_ = false;     // the question shown has had no answer yet
    bool questionToReader_ = false; // it was handed to a screen reader that listens
};
