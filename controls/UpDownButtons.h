// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include <cstdint>

class QToolButton;

enum class TStepDirection : std::uint8_t { Up, Down };

// A pair of arrow buttons, one above the other, that repeat while held.
class TUpDownButtons : public QWidget {
    Q_OBJECT
public:
    explicit TUpDownButtons(QWidget* parent = nullptr);

    QToolButton* UpButton() const { return FUp; }
    QToolButton* DownButton() const { return FDown; }
    // Ends a held button's repetition, e.g. when its step failed.
    void StopRepeat();

signals:
    void Clicked(TStepDirection direction);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* FUp;
    QToolButton* FDown;
};
