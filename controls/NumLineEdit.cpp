// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/NumLineEdit.h"

#include "controls/NumFilter.h"

#include <QKeyEvent>
#include <QMouseEvent>

// Routes each key press through signals before QLineEdit acts on it. KeyDown goes out first, then
// TypedChar decides whether the key types a character. A key that types none is swallowed if a
// handler set it to 0, while a typed one goes out through CharTyped, whose handler may replace or
// empty the text. Mouse and focus events reach the base class first and are reported afterwards.
TNumLineEdit::TNumLineEdit(QWidget* parent) : QLineEdit(parent) {
    // Input methods would commit text past the key filter.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void TNumLineEdit::keyPressEvent(QKeyEvent* event) {
    int key = event->key();
    emit KeyDown(key, event->modifiers());
    const auto typed = TypedChar(event->key(), event->modifiers(), event->text());
    if (!typed) {
        if (key == 0) {
            event->accept();
        } else {
            QLineEdit::keyPressEvent(event);
        }
        return;
    }

    QString text{QChar(*typed)};
    emit CharTyped(text);
    if (text.isEmpty()) {
        event->accept();
    } else if (text == event->text() || *typed == BackspaceChar) {
        QLineEdit::keyPressEvent(event);
    } else {
        // A handler's new text needs an event of its own, with the key, modifiers and repeat data
        // unchanged. Its accepted state is copied back because Qt passes an ignored key on to the
        // parent widget.
        QKeyEvent replaced(event->type(), event->key(), event->modifiers(), text,
                           event->isAutoRepeat(), event->count());
        QLineEdit::keyPressEvent(&replaced);
        event->setAccepted(replaced.isAccepted());
    }
}

void TNumLineEdit::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit Clicked();
    }
}

void TNumLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    emit FocusEntered(event->reason());
}

void TNumLineEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    emit FocusLeft(event->reason());
}
