// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/ModalBoxes.h"

#include <QAbstractButton>
#include <QApplication>

ModalBoxes::ModalBoxes() {
    QObject::connect(&poll_, &QTimer::timeout, [this] { CloseOpenBox(); });
    poll_.start(10);
}

void ModalBoxes::CloseOpenBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
        return;
    }
    boxes_.push_back({box->windowTitle(), box->text(), box->icon(), box->standardButtons()});
    if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
        ok->click();
    } else {
        box->reject();
    }
}
