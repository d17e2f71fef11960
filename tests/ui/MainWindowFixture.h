// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/ui/TestSettings.h"
#include "ui/Unit1.h"

#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>

// Failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QSize& size, std::ostream* out) {
    *out << size.width() << "x" << size.height();
}

// Starts the real main window on a settings file of the test's own and reads what a child
// sees in it.
class MainWindowTest : public testing::Test {
protected:
    // The program-wide objects as at program start, so tests also run one after another in one
    // process.
    void SetUp() override;
    void TearDown() override;

    // Writes the settings, creates the window and shows it active.
    void Start(const QStringList& values);
    // The same on the settings as they are stored.
    void StartOnTheStoredSettings();

    QLabel* Label(const char* name) const;
    QLineEdit* Answ() const;
    QPushButton* NextBtn() const;
    QColor TextColour(const QWidget* widget) const;

    // Types the text key by key, as a keyboard of its script would.
    static void Type(QWidget* widget, const QString& text);
    // Types the text into the answer field and presses Enter.
    void Answer(const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                Qt::Key enter = Qt::Key_Return);
    static QString RightAnswer();
    static QString WrongAnswer();
    // Seeds the random source and asks a new question, as confirming the settings dialog does,
    // so that the test knows the question and where the texts under it stand.
    void AskSeeded(std::uint32_t seed);

    TestSettings settings_;
    // What the window's own voice speaks through, when "Speak" is on.
    SpeechThread::EngineMaker speech_ = &MakeSpeechEngine;
    std::unique_ptr<TForm1> form_;
};

// Looks at the window once while the pause after the next correct answer runs. It is a timer
// due at once, started before the answer, so it comes before the timer that ends the pause,
// which starts later; a queued zero-delay call would not do, since Qt leaves its order against
// timers open. Ending with the test, it can never look into a finished one.
class PauseWatch {
public:
    PauseWatch(QObject* context, const std::function<void()>& look);
    // Whether the look ran.
    bool Looked() const { return looked_; }

private:
    QTimer timer_;
    bool looked_ = false;
};
