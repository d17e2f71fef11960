// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/AppError.h"

#include <QString>

#include <exception>
#include <utility>

// Shown on the task bar and as the caption of the error box.
inline QString ApplicationTitle() {
    return QStringLiteral("Тримбола на ...");
}

// The message as the error box shows it: a full stop is added when the last character sorts
// above ".", so a message that ends in a quote or a full stop is left as it is.
QString ErrorBoxText(const QString& message);

// The standard error box: application title, critical icon, one OK button. Waits for OK.
void ShowErrorBox(const QString& message);

// Runs one event handler. An error it raises ends the handler there and goes to `report`
// with its message; nothing is thrown through Qt's event loop. True when nothing failed.
template <typename Handler, typename Report> bool RunGuarded(Handler&& handler, Report&& report) {
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        report(QString::fromUtf8(error.what()));
    } catch (...) {
        report(QStringLiteral("Unknown error"));
    }
    return false;
}

// The same, with the error shown in the standard error box.
template <typename Handler> bool RunGuarded(Handler&& handler) {
    return RunGuarded(std::forward<Handler>(handler), ShowErrorBox);
}

// A slot that runs one member handler inside the guard.
template <typename Window> auto GuardedSlot(Window* window, void (Window::*handler)()) {
    return [window, handler] { RunGuarded([window, handler] { (window->*handler)(); }); };
}
