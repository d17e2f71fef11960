// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/UpDownButtons.h"

#include <QToolButton>

namespace {

QToolButton* ArrowButton(QWidget* parent, Qt::ArrowType arrow) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    // Like a spin button: pressing it leaves the focus where it is.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

TUpDownButtons::TUpDownButtons(QWidget* parent)
    : QWidget(parent), FUp(ArrowButton(this, Qt::UpArrow)),
      FDown(ArrowButton(this, Qt::DownArrow)) {
    FUp->setAccessibleName(QStringLiteral("Увеличить"));
    FDown->setAccessibleName(QStringLiteral("Уменьшить"));
    connect(FUp, &QToolButton::clicked, this, [this] { emit Clicked(TStepDirection::Up); });
    connect(FDown, &QToolButton::clicked, this, [this] { emit Clicked(TStepDirection::Down); });
}

void TUpDownButtons::StopRepeat() {
    FUp->setDown(false);
    FDown->setDown(false);
}

void TUpDownButtons::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int upHeight = height() / 2;
    FUp->setGeometry(0, 0, width(), upHeight);
    FDown->setGeometry(0, upHeight, width(), height() - upHeight);
}
