// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// One line of the status area; its accessible name is what the reader says.
class TSpokenNotice : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;
};

// What the main window tells a screen reader while the child plays, beside what it shows: an
// invisible status area whose notices the reader speaks the moment they appear, whatever has
// the focus. Nothing of it is drawn and it never takes the focus.
class TSpokenStatus : public QWidget {
    Q_OBJECT

public:
    // Two lines, so that the verdict and the question that follows it never overwrite each
    // other before the reader has fetched the first.
    enum class Line { Question, Feedback };

    explicit TSpokenStatus(QWidget* parent);

    void Say(Line line, const QString& text);
    QString LastSaid(Line line) const;

private:
    QWidget* Notice(Line line) const;

    QWidget* question_;
    QWidget* feedback_;
};
