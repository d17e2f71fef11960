// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

// The inner edit of TEditNumVx: reports each key before handling it, and each typed character
// before inserting it, so that its owner can consume keys and filter characters exactly.
class TNumLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumLineEdit(QWidget* parent = nullptr);

signals:
    // Setting `key` to 0 keeps the edit from handling the key.
    void KeyDown(int& key, Qt::KeyboardModifiers modifiers);
    // `text` holds the typed character; what it holds afterwards is inserted, nothing if empty.
    void CharTyped(QString& text);
    void Clicked();
    void FocusEntered(Qt::FocusReason reason);
    void FocusLeft(Qt::FocusReason reason);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
