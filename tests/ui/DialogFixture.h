// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/EditNumVx.h"
#include "settings/Unit2.h"
#include "tests/ui/MainWindowFixture.h"
#include "tests/ui/ModalBoxes.h"
#include "ui/Unit3.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <functional>
#include <memory>
#include <optional>

// The main window with its two dialogs, opened from the menu the way a user does.
class DialogTest : public MainWindowTest {
protected:
    void TearDown() override;
    void StartWithDialogs(const QStringList& values);

    // Clicks the menu item and, once its window is up and modal, runs `act` on it; returns
    // when the window has closed again.
    void OpenFromMenu(const char* item, const std::function<void(QDialog*)>& act);
    void OpenSettings(const std::function<void(TForm2*)>& act);

    template <typename T> static T* Child(QWidget* window, const char* name) {
        return window->findChild<T*>(QLatin1String(name));
    }
    static TEditNumVx* Field(QWidget* window, const char* name) {
        return Child<TEditNumVx>(window, name);
    }
    // Selects the field's whole text and types over it, as a user does.
    static void TypeOver(TEditNumVx* field, const QString& text);
    static void Click(QWidget* button);

    // The stored settings as the lines of a .reg file, or nothing when none are stored.
    std::optional<QString> StoredFile() const;

    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<TForm3> form3_;
};
