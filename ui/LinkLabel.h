// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

// A label that acts as a link: a left click on it, released over it, activates it, and so
// does a screen reader's press action. It never takes the focus.
class TLinkLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

signals:
    void Activated();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
