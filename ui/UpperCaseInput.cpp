// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/UpperCaseInput.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>

namespace {

// Character by character, so that the length never changes (ß stays ß, as on Windows).
QString Capitals(QString text) {
    for (QChar& character : text) {
        character = character.toUpper();
    }
    return text;
}

// Typed keys get capital text before the field sees them, which keeps undo and the cursor
// exactly as for any other key.
class TypedCapitals : public QObject {
public:
    explicit TypedCapitals(QLineEdit* edit) : QObject(edit), edit_(edit) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != edit_ || event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString capitals = Capitals(key->text());
        if (capitals == key->text()) {
            return false;
        }
        QKeyEvent upper(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                        key->nativeVirtualKey(), key->nativeModifiers(), capitals,
                        key->isAutoRepeat(), key->count());
        QCoreApplication::sendEvent(edit_, &upper);
        return true;
    }

private:
    QLineEdit* edit_;
};

} // namespace

void UpperCaseAsTyped(QLineEdit* edit) {
    edit->installEventFilter(new TypedCapitals(edit));
    // Pasted and composed text arrives without a key press of its own.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const QString capitals = Capitals(text);
        if (capitals != text) {
            const int cursor = edit->cursorPosition();
            edit->setText(capitals);
            edit->setCursorPosition(cursor);
        }
    });
}
