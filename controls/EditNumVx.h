// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/NumFilter.h"
#include "controls/NumLineEdit.h"
#include "controls/UpDownButtons.h"
#include "quiz/AppError.h"

#include <QColor>
#include <QFont>
#include <QWidget>

#include <cstdint>

// A field for one number with up/down buttons at its right edge: filters typed characters,
// keeps the number in MinValue..MaxValue when it is read or written, steps it by Step with the
// buttons, the Up and Down keys and the mouse wheel, and shows it with Precision decimals.
class TEditNumVx : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)
    Q_PROPERTY(int Precision READ Precision WRITE SetPrecision)
    Q_PROPERTY(double Value READ ValueOrNaN WRITE SetValue)
    Q_PROPERTY(int KeyWidth READ KeyWidth WRITE SetKeyWidth)
    Q_PROPERTY(double MaxValue READ MaxValue WRITE SetMaxValue)
    Q_PROPERTY(double MinValue READ MinValue WRITE SetMinValue)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(double Step READ Step WRITE SetStep)

public:
    // Creation geometry in logical pixels (the design's 60 × 25 and 22 at 120 pixels per inch).
    static constexpr int DefaultWidth = 48;
    static constexpr int DefaultEditHeight = 20;
    static constexpr int DefaultKeyWidth = 18;
    static constexpr int MinKeyWidth = 5;

    explicit TEditNumVx(QWidget* parent = nullptr);
    ~TEditNumVx() override;
    Q_DISABLE_COPY_MOVE(TEditNumVx)

    QColor Color() const { return FColor; }
    void SetColor(const QColor& color);
    std::uint8_t Precision() const { return FPrecision; }
    void SetPrecision(std::uint8_t precision) { FPrecision = precision; }
    // Throws AppError when the text is not a number.
    double Value() const;
    void SetValue(double value);
    int KeyWidth() const { return FKeyWidth; }
    void SetKeyWidth(int width);
    double MaxValue() const { return FMaxValue; }
    void SetMaxValue(double value);
    double MinValue() const { return FMinValue; }
    void SetMinValue(double value);
    QFont Font() const { return font(); }
    void SetFont(const QFont& font) { setFont(font); }
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool autoSize);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled);
    TFilter Filter() const { return FFilter; }
    void SetFilter(TFilter filter);
    double Step() const { return FStep; }
    void SetStep(double step) { FStep = step; }

    void SetFocus();
    bool Focused() const;
    // Names the field for a screen reader on the inner edit too, since that is what it reads
    // when the field has the focus.
    void SetAccessibleName(const QString& name);

    QLineEdit* Edit() const { return FEdit; }
    TUpDownButtons* UpDown() const { return FUpDown; }

    // Steps the value once (throws AppError when the text is not a number).
    void StepValue(TStepDirection direction);
    // A button press: step, focus the edit, report the click.
    void UpDownClick(TStepDirection direction);

    QSize sizeHint() const override;

signals:
    void OnChange();
    void OnEnter();
    void OnExit();
    void OnClick();
    void OnKeyPress();
    // After the control's own Up/Down handling; setting `key` to 0 keeps the edit from it.
    void OnKeyDown(int& key, Qt::KeyboardModifiers modifiers);
    // A step the user asked for failed (text not a number). Without a receiver the message goes
    // to the standard error box.
    void OnError(const QString& message);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    double ValueOrNaN() const;
    double TextNumber() const;
    double Clamped(double value) const;
    int SelectionStart() const;

    void EditKeyDown(int& key, Qt::KeyboardModifiers modifiers);
    void EditKeyPress(QString& text);
    void EditChange();
    void EditFocusEntered();
    void EditFocusLeft(Qt::FocusReason reason);
    // A step the user asked for, inside the platform's guard: a failure is reported by
    // StepFailed, never thrown through Qt. True when the step went through.
    bool GuardedStep(TStepDirection direction);
    void StepFailed(const QString& message);

    void SyncHeights();
    void PlaceButtons();
    void PlaceAtRightEdge();
    void FontChanged();

    TNumLineEdit* FEdit;
    TUpDownButtons* FUpDown;
    double FMinValue = 0;
    double FMaxValue = 0;
    TFilter FFilter = fltNatural;
    QColor FColor;
    std::uint8_t FPrecision = 0;
    int FKeyWidth = DefaultKeyWidth;
    double FStep = 1.0;
    bool FAutoSize = true;
    bool FEnabled = true;
    bool FFocusInside = false;
    TAllowedChars FAllowedChars;
};
