// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/EditNumVx.h"

#include "controls/NumText.h"
#include "platform/ErrorBox.h"

#include <QApplication>
#include <QMetaMethod>
#include <QPalette>
#include <QWheelEvent>

#include <algorithm>
#include <limits>

// Joins a line edit and a pair of buttons into one number field whose only store of the number is
// the edit's text. Reading parses that text and clamps it; writing clamps, formats and sets it,
// and the change comes back through EditChange as OnChange. Buttons, arrow keys and the wheel all
// meet in GuardedStep, which turns a failed step into a message. Layout runs in a fixed order,
// heights first and then the buttons, because the control's height may follow the edit's.
TEditNumVx::TEditNumVx(QWidget* parent)
    : QWidget(parent), FEdit(new TNumLineEdit(this)), FUpDown(new TUpDownButtons(this)) {
    FEdit->setGeometry(0, 0, DefaultWidth - DefaultKeyWidth, DefaultEditHeight);
    setFocusProxy(FEdit);
    FUpDown->resize(DefaultKeyWidth, DefaultEditHeight);
    resize(DefaultWidth, DefaultEditHeight);
    // Qt holds back the resize event of a widget that is not yet shown, so the layout is done by
    // hand here.
    SyncHeights();
    PlaceButtons();
    PlaceAtRightEdge();
    connect(FUpDown, &TUpDownButtons::Clicked, this, &TEditNumVx::GuardedStep);
    SetColor(QApplication::palette(FEdit).color(QPalette::Base));
    // Gives the text a valid number from the start, which SetMinValue and SetMaxValue rely on once
    // a range is in force.
    SetValue(0);
    SetFilter(fltNatural);

    connect(FEdit, &QLineEdit::textChanged, this, &TEditNumVx::EditChange);
    connect(FEdit, &TNumLineEdit::Clicked, this, &TEditNumVx::OnClick);
    // The handlers change the character or key through a reference that the edit reads after
    // emitting, so they must run inside the emit.
    connect(FEdit, &TNumLineEdit::CharTyped, this, &TEditNumVx::EditKeyPress, Qt::DirectConnection);
    connect(FEdit, &TNumLineEdit::KeyDown, this, &TEditNumVx::EditKeyDown, Qt::DirectConnection);
    connect(FEdit, &TNumLineEdit::FocusEntered, this, &TEditNumVx::EditFocusEntered);
    connect(FEdit, &TNumLineEdit::FocusLeft, this, &TEditNumVx::EditFocusLeft);
}

// The children outlive this body: QWidget's destructor clears the focus while the inner edit
// still exists, and its focus-out must not reach a control whose own part is already gone.
TEditNumVx::~TEditNumVx() {
    FEdit->disconnect(this);
    FUpDown->disconnect(this);
}

void TEditNumVx::SetColor(const QColor& color) {
    QPalette palette = FEdit->palette();
    palette.setColor(QPalette::Base, color);
    FEdit->setPalette(palette);
    FColor = color;
}

// Clamps only the result and leaves the text alone: in a range of 1 to 10, a typed 50 reads as 10
// while 50 stays on screen.
double TEditNumVx::Value() const {
    return Clamped(TextNumber());
}

// The getter of the Value property. Qt's property system calls it, and an exception must not pass
// through Qt, so unreadable text becomes NaN.
double TEditNumVx::ValueOrNaN() const {
    try {
        return Value();
    } catch (const AppError&) {
        return std::numeric_limits<double>::quiet_NaN();
    }
}

double TEditNumVx::TextNumber() const {
    const QString text = FEdit->text();
    if (const auto number = ReadNumber(text)) {
        return *number;
    }
    throw AppError(
        QStringLiteral("'%1' is not a valid floating point value").arg(text).toStdString());
}

double TEditNumVx::Clamped(double value) const {
    // The range counts only when the maximum is above the minimum, so the initial 0 and 0 mean no
    // limits. This also keeps std::clamp from getting reversed bounds.
    return FMaxValue > FMinValue ? std::clamp(value, FMinValue, FMaxValue) : value;
}

void TEditNumVx::SetValue(double value) {
    FEdit->setText(FormatFixed(Clamped(value), FPrecision));
}

void TEditNumVx::SetKeyWidth(int width) {
    // A width out of bounds is ignored, not adjusted. At the creation size the edit is 48 - 18 =
    // 30 wide, so 31 is refused.
    if (width > FEdit->width() || width < MinKeyWidth) {
        return;
    }
    FUpDown->resize(width, FUpDown->height());
    FKeyWidth = width;
    PlaceAtRightEdge();
}

void TEditNumVx::SetMaxValue(double value) {
    FMaxValue = value;
    // Compares the raw text, because Value() is already clamped and could not exceed the new
    // limit. Text that is not a number throws here, with the limit already stored.
    if (FMaxValue > FMinValue && TextNumber() > FMaxValue) {
        SetValue(FMaxValue);
    }
}

void TEditNumVx::SetMinValue(double value) {
    FMinValue = value;
    if (FMinValue < FMaxValue && TextNumber() < FMinValue) {
        SetValue(FMinValue);
    }
}

void TEditNumVx::SetAutoSize(bool autoSize) {
    FAutoSize = autoSize;
    SyncHeights();
    PlaceButtons();
}

void TEditNumVx::SetEnabled(bool enabled) {
    // The control itself stays enabled for Qt and only its children are switched off, so
    // wheelEvent has to check this flag.
    FEnabled = enabled;
    FEdit->setEnabled(enabled);
    FUpDown->setEnabled(enabled);
}

void TEditNumVx::SetFilter(TFilter filter) {
    // A filter without a character set of its own keeps the set in use, though Filter() reports
    // the new one.
    if (const auto allowed = AllowedCharsFor(filter)) {
        FAllowedChars = *allowed;
    }
    FFilter = filter;
}

void TEditNumVx::SetFocus() {
    FEdit->setFocus(Qt::OtherFocusReason);
}

bool TEditNumVx::Focused() const {
    return FEdit->hasFocus();
}

int TEditNumVx::SelectionStart() const {
    // Qt gives -1 as the selection start when nothing is selected, so the caret stands in.
    return FEdit->hasSelectedText() ? FEdit->selectionStart() : FEdit->cursorPosition();
}

void TEditNumVx::StepValue(TStepDirection direction) {
    const int caret = SelectionStart();
    const double x = Value() + (direction == TStepDirection::Up ? FStep : -FStep);
    // A result below zero is dropped when the filter does not allow a minus sign: stepping 0 down
    // by 1 leaves 0.
    if (x >= 0 || FAllowedChars.test('-')) {
        SetValue(x);
    }
    // Setting the text moves the caret to the end, so it is put back. Qt limits it to the new
    // length, as when 10 becomes 9.
    FEdit->setCursorPosition(caret);
}

void TEditNumVx::UpDownClick(TStepDirection direction) {
    // Comes first because it may throw; then the focus stays where it was and no click is
    // reported.
    StepValue(direction);
    SetFocus();
    emit OnClick();
}

bool TEditNumVx::GuardedStep(TStepDirection direction) {
    return RunGuarded([this, direction] { UpDownClick(direction); },
                      [this](const QString& message) { StepFailed(message); });
}

void TEditNumVx::StepFailed(const QString& message) {
    // A held button would step again from inside the error box.
    FUpDown->StopRepeat();
    if (isSignalConnected(QMetaMethod::fromSignal(&TEditNumVx::OnError))) {
        emit OnError(message);
    } else {
        ShowErrorBox(message);
    }
}

void TEditNumVx::EditKeyDown(int& key, Qt::KeyboardModifiers modifiers) {
    if (!modifiers.testFlag(Qt::ShiftModifier) && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        const auto direction = key == Qt::Key_Up ? TStepDirection::Up : TStepDirection::Down;
        // After a failed step the key keeps its value and OnKeyDown is not sent.
        if (!GuardedStep(direction)) {
            return;
        }
        // Keeps the edit from acting on the arrow as well. Receivers of OnKeyDown then see 0, not
        // the arrow key.
        key = 0;
    }
    emit OnKeyDown(key, modifiers);
}

void TEditNumVx::EditKeyPress(QString& text) {
    // Needs at least one character in the text. The filter's answer replaces it in place, and
    // OnKeyPress follows whatever that answer is.
    text = FilterTypedChar(text.front().unicode(), FAllowedChars, FEdit->text(), SelectionStart(),
                           QLocale().decimalPoint());
    emit OnKeyPress();
}

void TEditNumVx::EditChange() {
    // Emptying sets "0", which reports its own change before the emptying is reported.
    if (FEdit->text().isEmpty()) {
        FEdit->setText(QStringLiteral("0"));
    }
    emit OnChange();
}

void TEditNumVx::EditFocusEntered() {
    // EditFocusLeft leaves the flag set when a menu or another window takes the focus, so coming
    // back does not report a second OnEnter.
    if (FFocusInside) {
        return;
    }
    FFocusInside = true;
    emit OnEnter();
}

void TEditNumVx::EditFocusLeft(Qt::FocusReason reason) {
    // A menu or another window taking the focus leaves it with this field inside its window.
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) {
        return;
    }
    FFocusInside = false;
    emit OnExit();
}

void TEditNumVx::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    // Touchpad begin/end markers and sideways scrolling are no wheel turns.
    const bool turn = event->phase() != Qt::ScrollBegin && event->phase() != Qt::ScrollEnd &&
                      (delta.y() != 0 || delta.x() == 0);
    if (!FEnabled || !turn) {
        // An ignored wheel event goes on to the parent, so a scrolling area around the field can
        // use it.
        event->ignore();
        return;
    }
    event->accept();
    const auto direction = delta.y() > 0 ? TStepDirection::Up : TStepDirection::Down;
    // One event makes one step, however large its angle.
    GuardedStep(direction);
}

QSize TEditNumVx::sizeHint() const {
    return {DefaultWidth, height()};
}

void TEditNumVx::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // With automatic height this may resize the control again from inside the event. That ends by
    // itself, since a resize to the current size sends no further event.
    SyncHeights();
    PlaceButtons();
    PlaceAtRightEdge();
}

void TEditNumVx::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        FontChanged();
    }
}

void TEditNumVx::SyncHeights() {
    if (FAutoSize) {
        // The edit's preferred height follows its font, and the control then takes that height.
        // Without automatic height the edit follows the control instead.
        FEdit->resize(FEdit->width(), FEdit->sizeHint().height());
        resize(width(), FEdit->height());
    } else {
        FEdit->resize(FEdit->width(), height());
    }
}

void TEditNumVx::PlaceButtons() {
    FUpDown->setGeometry(FUpDown->x(), 0, FUpDown->width(), height());
}

void TEditNumVx::PlaceAtRightEdge() {
    // The buttons keep their width and the edit gets the rest: at 48 wide with 18 for the buttons,
    // they start at 30 and the edit is 30 wide.
    FUpDown->move(width() - FUpDown->width(), FUpDown->y());
    FEdit->resize(width() - FUpDown->width(), FEdit->height());
}

// The edit inherits the font through Qt's propagation; its height and the buttons' follow.
void TEditNumVx::FontChanged() {
    SyncHeights();
    PlaceButtons();
}

void TEditNumVx::SetAccessibleName(const QString& name) {
    // This is QWidget's own setter, which differs from this method only in the case of its first
    // letter.
    setAccessibleName(name);
    FEdit->setAccessibleName(name);
}
