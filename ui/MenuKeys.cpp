// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MenuKeys.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenuBar>

// Opens a menu bar from the keyboard and hands the focus back afterwards. One event filter serves
// both sides: a control's keys go through ControlKey to Enter, the bar's through MenuKey to Leave.
// Enter notes the control it came from, and Leave returns the focus there.
TMenuKeys::TMenuKeys(QMenuBar* bar, std::initializer_list<QWidget*> controls)
    : QObject(bar), bar_(bar) {
    bar_->installEventFilter(this);
    for (QWidget* control : controls) {
        control->installEventFilter(this);
    }
}

bool TMenuKeys::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress) {
        // Alt held during a click is no lone Alt, so its release must not open the menu.
        altAlone_ = false;
    } else if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (watched == bar_) {
            return type == QEvent::KeyPress && MenuKey(key);
        }
        if (ControlKey(key, type)) {
            Enter(static_cast<QWidget*>(watched));
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// True when the key opens the menu.
bool TMenuKeys::ControlKey(const QKeyEvent& key, QEvent::Type type) {
    if (type == QEvent::KeyPress) {
        // Alt then another key is a shortcut, not a way into the menu.
        altAlone_ = key.key() == Qt::Key_Alt && !key.isAutoRepeat();
        return key.key() == Qt::Key_F10 && key.modifiers() == Qt::NoModifier;
    }
    const bool opens = key.key() == Qt::Key_Alt && altAlone_ && !key.isAutoRepeat();
    // Cleared at every release: when an Alt press on the bar closes the menu, its release reaches
    // the control and must not open it again.
    altAlone_ = false;
    return opens;
}

// True when the key was handled here; the menu bar moves between items itself.
bool TMenuKeys::MenuKey(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // Read before Leave, which resets the active action; the trigger comes last, with the
        // focus already handed back.
        QAction* chosen = bar_->activeAction();
        Leave();
        if (chosen) {
            chosen->trigger();
        }
        return true;
    }
    case Qt::Key_Escape:
    case Qt::Key_F10:
    case Qt::Key_Alt:
        Leave();
        return true;
    default:
        return false;
    }
}

void TMenuKeys::Enter(QWidget* from) {
    const QList<QAction*> items = bar_->actions();
    // With no items the focus stays put, though the key is still consumed.
    if (items.isEmpty()) {
        return;
    }
    returnTo_ = from;
    bar_->setActiveAction(items.first());
    bar_->setFocus(Qt::MenuBarFocusReason);
}

void TMenuKeys::Leave() {
    bar_->setActiveAction(nullptr);
    // A control disabled or hidden meanwhile gets no focus.
    if (returnTo_ && returnTo_->isEnabled() && returnTo_->isVisible()) {
        returnTo_->setFocus(Qt::MenuBarFocusReason);
    }
    returnTo_.clear();
}
