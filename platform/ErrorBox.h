#pragma once

#include "platform/AppError.h"

#include <QString>

#include <exception>

// Shown on the task bar and as the caption of the error box.
inline QString ApplicationTitle() {
    return QStringLiteral("Тримбола на ...");
}

// The message as the error box shows it: a full stop is added when the last character sorts
// above ".", so a message that ends in a quote or a full stop is left as it is.
QString ErrorBoxText(const QString& message);

// The standard error box: application title, critical icon, one OK button. Waits for OK.
void ShowErrorBox(const QString& message);

// Runs one event handler. An error it raises ends the handler there and is shown in the error
// box; nothing is thrown through the toolkit's frames.
template <typename Handler> void RunGuarded(Handler&& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        ShowErrorBox(QString::fromUtf8(error.what()));
    } catch (...) {
        ShowErrorBox(QStringLiteral("Unknown error"));
    }
}

// A slot that runs one member handler inside the guard.
template <typename Window> auto GuardedSlot(Window* window, void (Window::*handler)()) {
    return [window, handler] { RunGuarded([window, handler] { (window->*handler)(); }); };
}
