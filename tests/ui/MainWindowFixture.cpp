// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/MainWindowFixture.h"

// Prepares, shows and drives the window for a test: SetUp puts the program-wide objects back to
// their start values, Start writes the settings and shows the window on them, and TearDown closes
// it. The finders and Answer work on form_, so they need a started window. The random source is
// not reset here; AskSeeded fixes it.
void MainWindowTest::SetUp() {
    ProgramSettings = Settings{};
    ProgramVocabulary = Vocabulary{};
    ProgramQuiz.CurrentLanguage = 0;
    ProgramQuiz.TotalAnswers = 0;
    ProgramQuiz.CorrectAnswers = 0;
    ProgramQuiz.QuestionText.clear();
    DialogLanguage = 0;
}

// A test may have closed and released the window already, or never started one.
void MainWindowTest::TearDown() {
    if (form_) {
        form_->close();
        form_.reset();
    }
}

void MainWindowTest::Start(const QStringList& values) {
    settings_.Write(values);
    StartOnTheStoredSettings();
}

void MainWindowTest::StartOnTheStoredSettings() {
    form_ = std::make_unique<TForm1>(nullptr, speech_);
    form_->show();
    form_->activateWindow(); // an X server without a window manager activates nothing itself
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
}

QLabel* MainWindowTest::Label(const char* name) const {
    return form_->findChild<QLabel*>(QLatin1String(name));
}

QLineEdit* MainWindowTest::Answ() const {
    return form_->findChild<QLineEdit*>(QStringLiteral("Answ"));
}

QPushButton* MainWindowTest::NextBtn() const {
    return form_->findChild<QPushButton*>(QStringLiteral("NextBtn"));
}

// A disabled widget is drawn from the palette's Disabled group, so a locked answer field must be
// read from there.
QColor MainWindowTest::TextColour(const QWidget* widget) const {
    const auto role =
        qobject_cast<const QLineEdit*>(widget) ? QPalette::Text : QPalette::WindowText;
    return widget->palette().color(widget->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   role);
}

void MainWindowTest::Type(QWidget* widget, const QString& text) {
    for (const QChar character : text) {
        // The key code of a letter is its capital, whatever the case typed.
        const auto key = static_cast<Qt::Key>(character.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, widget, key, QString(character), Qt::NoModifier);
    }
}

// Adds to what is already in the field; empty text sends Enter alone.
void MainWindowTest::Answer(const QString& text, Qt::KeyboardModifiers modifiers, Qt::Key enter) {
    Type(Answ(), text);
    QTest::keyClick(Answ(), enter, modifiers);
}

QString MainWindowTest::RightAnswer() {
    return QString::number(ProgramQuiz.Result());
}

// One above the result can never be right: 5 for 13 - 9.
QString MainWindowTest::WrongAnswer() {
    return QString::number(ProgramQuiz.Result() + 1);
}

// The seed has to come first, since the question is drawn from it.
void MainWindowTest::AskSeeded(std::uint32_t seed) {
    ProgramQuiz.Random().Seed(seed);
    form_->AskNewQuestion();
}

PauseWatch::PauseWatch(QObject* context, const std::function<void()>& look) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, context, [this, look] {
        looked_ = true;
        look();
    });
    // Fires at the next turn of an event loop, which the pause provides.
    timer_.start(0);
}
