// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SpokenStatus.h"

#include "ui/Accessibility.h"

namespace {

// Passes texts to a screen reader through two child widgets of no size, made here hidden, whose
// accessible names carry the words and which Say shows to have them spoken.
QWidget* NewNotice(QWidget* parent, const char* name) {
    auto* notice = new TSpokenNotice(parent);
    notice->setObjectName(QString::fromLatin1(name));
    notice->setFocusPolicy(Qt::NoFocus);
    notice->setGeometry(0, 0, 0, 0);
    notice->hide();
    return notice;
}

} // namespace

TSpokenStatus::TSpokenStatus(QWidget* parent)
    : QWidget(parent), question_(NewNotice(this, "SpokenQuestion")),
      feedback_(NewNotice(this, "SpokenFeedback")) {
    InstallAccessibleRoles();
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
}

// A reader speaks a notice when it is shown, so an unchanged text is said again too.
void TSpokenStatus::Say(Line line, const QString& text) {
    QWidget* notice = Notice(line);
    notice->hide();
    // Set while the notice is hidden, so that the new text is in place when it appears.
    notice->setAccessibleName(text);
    // An empty text leaves the notice hidden, so nothing is announced, and LastSaid then returns
    // an empty string.
    if (!text.isEmpty()) {
        notice->show();
    }
}

QString TSpokenStatus::LastSaid(Line line) const {
    return Notice(line)->accessibleName();
}

QWidget* TSpokenStatus::Notice(Line line) const {
    return line == Line::Question ? question_ : feedback_;
}
