// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/UpDownButtons.h"

#include <QPainterPath>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>

#include <algorithm>

namespace {

// A button whose arrow is drawn in proportion to the button, whatever the style: a style may
// draw its own at a fixed size, tiny on a screen of high density.
class TArrowButton : public QToolButton {
public:
    explicit TArrowButton(QWidget* parent) : QToolButton(parent) {}

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QStylePainter painter(this);
        QStyleOptionToolButton option;
        initStyleOption(&option);
        option.arrowType = Qt::NoArrow;
        option.features &= ~QStyleOptionToolButton::Arrow;
        painter.drawComplexControl(QStyle::CC_ToolButton, option);
        DrawArrow(painter, option);
    }

private:
    // A triangle half as high as it is wide, its width 45 % of the button's (or of twice its
    // height, on a flat button), centred.
    void DrawArrow(QPainter& painter, const QStyleOptionToolButton& option) const {
        const QRectF area = rect();
        const qreal width = 0.45 * std::min(area.width(), 1.8 * area.height());
        const qreal height = width / 2;
        const QPointF centre = area.center() + (isDown() ? QPointF(0.5, 0.5) : QPointF());
        const qreal top = centre.y() - height / 2;
        const qreal bottom = centre.y() + height / 2;
        const qreal tip = arrowType() == Qt::UpArrow ? top : bottom;
        const qreal base = arrowType() == Qt::UpArrow ? bottom : top;
        QPainterPath triangle;
        triangle.moveTo(centre.x() - width / 2, base);
        triangle.lineTo(centre.x() + width / 2, base);
        triangle.lineTo(centre.x(), tip);
        triangle.closeSubpath();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(triangle,
                         option.palette.color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                              QPalette::ButtonText));
    }
};

QToolButton* ArrowButton(QWidget* parent, Qt::ArrowType arrow) {
    auto* button = new TArrowButton(parent);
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
