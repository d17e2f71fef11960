// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/SpeechThread.h"
#include "quiz/LanguageId.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>
#include <string>
#include <utility>

class QWidget;

// The trainer's own voice, while "Speak" is on. Its connection is made on the speech thread
// once the window has first been painted, so start-up never waits for it; until the voices are
// known (or for at most WaitMs) nobody can tell whether an utterance is its to say.
class TOwnVoice : public QObject {
    Q_OBJECT

public:
    // Listing every voice of espeak-ng takes about two seconds on a busy machine.
    static constexpr int WaitMs = 5000;

    TOwnVoice(SpeechThread::EngineMaker make, QObject* parent);
    ~TOwnVoice() override;
    TOwnVoice(const TOwnVoice&) = delete;
    TOwnVoice& operator=(const TOwnVoice&) = delete;
    TOwnVoice(TOwnVoice&&) = delete;
    TOwnVoice& operator=(TOwnVoice&&) = delete;

    // Switches it on at the rate; the connection follows the widget's first paint.
    void SwitchOn(QWidget& firstPainted, SpeechRate rate);

    // On, and this computer has a voice for the language.
    bool CanSay(LanguageId language) const;
    // On, but the voices are not known yet.
    bool Waiting() const;
    // Hands the text to the speech thread once what the window asked to repaint is painted,
    // cutting off what the voice said before.
    void Say(LanguageId language, const QString& text);
    // The program ends: what the voice says stops now, unless it was told to let it finish.
    void Hush();
    // What it says last goes on after the program (the praise before the prize program).
    void LetFinish();

signals:
    // The wait is over: the voices are known, or they took too long.
    void WaitOver();
    // The voices came after the wait was over.
    void VoicesLate();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Connect();
    void VoicesKnown(const SpeechVoices& voices);
    void EndWait();

    SpeechThread::EngineMaker make_;
    SpeechRate rate_ = SpeechRate::Normal;
    bool on_ = false;
    bool waiting_ = false;
    bool hushed_ = false;
    bool letFinish_ = false;
    std::optional<SpeechVoices> voices_;
    QTimer waitLimit_;
    std::optional<std::pair<LanguageId, std::string>> pending_; // the newest text, not handed yet
    std::unique_ptr<SpeechThread> thread_;
};
