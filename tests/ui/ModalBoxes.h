// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>
#include <QString>
#include <QTimer>

#include <vector>

// Every message box that opens while it lives is recorded and closed with OK.
class ModalBoxes {
public:
    struct Seen {
        QString Title;
        QString Text;
        QMessageBox::Icon Icon;
        QMessageBox::StandardButtons Buttons;
    };

    ModalBoxes();

    const std::vector<Seen>& Boxes() const { return boxes_; }

private:
    void CloseOpenBox();

    QTimer poll_;
    std::vector<Seen> boxes_;
};
