// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/EditNumVx.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest/qtestspontaneevent.h>

#include <gtest/gtest.h>

// One field in a shown, active window under a Russian locale (decimal comma); a second edit
// takes the focus away when a test needs that.
class FieldTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        Window.resize(240, 120);
        Field = new TEditNumVx(&Window);
        Field->move(10, 10);
        Other = new QLineEdit(&Window);
        Other->move(10, 60);
        Window.show();
        Window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
        Field->SetFocus();
    }

    void TearDown() override {
        Window.close();
        QLocale::setDefault(QLocale::c());
    }

    QLineEdit* Edit() const { return Field->Edit(); }

    // Puts `text` in the edit with the caret at `caret` (the end when negative).
    void SetText(const QString& text, int caret = -1) const {
        Edit()->setText(text);
        Edit()->setCursorPosition(caret < 0 ? static_cast<int>(text.size()) : caret);
    }

    void Type(const QString& chars) const { QTest::keyClicks(Edit(), chars); }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        QTest::keyClick(Edit(), key, modifiers);
    }

    // A wheel message as the window system delivers it, so that it propagates from `target`
    // (sendEvent would mark it synthesized, and Qt does not propagate those); QTest delivers
    // its key and mouse events the same way.
    static void Wheel(QWidget* target, QPoint angleDelta, QPoint pixelDelta = {},
                      Qt::ScrollPhase phase = Qt::NoScrollPhase) {
        const QPointF position = target->rect().center();
        QWheelEvent event(position, target->mapToGlobal(position), pixelDelta, angleDelta,
                          Qt::NoButton, Qt::NoModifier, phase, false);
        QSpontaneKeyEvent::setSpontaneous(&event);
        QApplication::instance()->notify(target, &event);
    }

    QWidget Window;
    TEditNumVx* Field = nullptr;
    QLineEdit* Other = nullptr;
};
