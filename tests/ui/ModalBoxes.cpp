// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/ModalBoxes.h"

#include <QAbstractButton>
#include <QApplication>

#include <utility>

// Polls every 10 ms, so the check also runs inside a modal box's own event loop: it records the
// box, runs the callback and then closes it.
ModalBoxes::ModalBoxes(std::function<void(const Seen&)> whileShown)
    : whileShown_(std::move(whileShown)) {
    QObject::connect(&poll_, &QTimer::timeout, [this] { CloseOpenBox(); });
    poll_.start(10);
}

void ModalBoxes::CloseOpenBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
        return;
    }
    boxes_.push_back({box->windowTitle(), box->text(), box->icon(), box->standardButtons()});
    if (whileShown_) {
        whileShown_(boxes_.back());
    }
    // A box without an OK button is rejected instead.
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
        ok->click();
    } else {
        box->reject();
    }
}
