// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>
#include <QString>
#include <QTimer>

#include <functional>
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

    // whileShown runs for each box before it is closed, as a user's doing while it is open.
    explicit ModalBoxes(std::function<void(const Seen&)> whileShown = {});

    const std::vector<Seen>& Boxes() const { return boxes_; }

private:
    void CloseOpenBox();

    std::function<void(const Seen&)> whileShown_;
    QTimer poll_;
    std::vector<Seen> boxes_;
};
