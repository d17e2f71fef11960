// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>

#include <initializer_list>

class QAction;
class QKeyEvent;
class QMenuBar;
class QWidget;

// Reaches a menu bar from the keyboard whatever the keyboard layout: F10, or Alt pressed and
// released on its own, highlights the first item; Left and Right move between the items,
// Enter, Space, Up or Down chooses one, Escape leaves. Leaving, and choosing, gives the focus
// back to the control that had it, so that a window the item opens returns it there too.
class TMenuKeys : public QObject {
public:
    // `controls` are the window's controls that can hold the focus.
    TMenuKeys(QMenuBar* bar, std::initializer_list<QWidget*> controls);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ControlKey(const QKeyEvent& key, QEvent::Type type);
    bool MenuKey(const QKeyEvent& key);
    void Enter(QWidget* from);
    void Leave();

    QMenuBar* bar_;
    QPointer<QWidget> returnTo_;
    bool altAlone_ = false;
};
