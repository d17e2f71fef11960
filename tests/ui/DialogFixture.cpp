// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/DialogFixture.h"

#include <QApplication>
#include <QMenuBar>
#include <QTimer>

// Drives the settings and About dialogs as a user would, through the main window's menu, mouse and
// keys. StartWithDialogs() has to come first: it starts the form, builds both dialogs on it and
// hands them over, and TearDown() drops them before the base class cleans up. Opening a modal
// dialog holds the menu click until the dialog closes, so OpenFromMenu() runs the test's actions
// from a timer, inside the dialog's own event loop.
void DialogTest::TearDown() {
    form3_.reset();
    form2_.reset();
    MainWindowTest::TearDown();
}

void DialogTest::StartWithDialogs(const QStringList& values) {
    Start(values);
    form2_ = std::make_unique<TForm2>(ProgramSettings, DialogLanguage, form_.get());
    form3_ = std::make_unique<TForm3>(form_.get());
    form_->SetDialogs(form2_.get(), form3_.get());
}

void DialogTest::OpenFromMenu(const char* item, const std::function<void(QDialog*)>& act) {
    QMenuBar* bar = form_->menuBar();
    auto* action = form_->findChild<QAction*>(QLatin1String(item));
    ASSERT_NE(action, nullptr);
    bool acted = false;
    // Queued before the click, because the lines after the click are not reached while the dialog
    // is up.
    QTimer::singleShot(0, form_.get(), [&] {
        QWidget* modal = nullptr;
        const bool up = QTest::qWaitFor(
            [&] { return (modal = QApplication::activeModalWidget()) != nullptr; }, 5000);
        ASSERT_TRUE(up) << "no modal window";
        acted = true;
        act(qobject_cast<QDialog*>(modal));
        // A test that leaves the window open, or fails inside it, closes it, so the menu
        // handler returns.
        if (modal->isVisible()) {
            modal->close();
        }
    });
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
    // Both conditions are needed: with no dialog at all the second is true at once, and a menu
    // item that opened nothing would pass.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return acted && QApplication::activeModalWidget() == nullptr; }, 5000));
}

void DialogTest::OpenSettings(const std::function<void(TForm2*)>& act) {
    OpenFromMenu("Lang", [&](QDialog* dialog) {
        auto* form2 = qobject_cast<TForm2*>(dialog);
        // A failure leaves only this callback; OpenFromMenu() then closes the window.
        ASSERT_NE(form2, nullptr);
        act(form2);
    });
}

void DialogTest::TypeOver(TEditNumVx* field, const QString& text) {
    field->SetFocus();
    // With everything selected, the first key typed replaces the old number instead of adding to
    // it.
    field->Edit()->selectAll();
    Type(field->Edit(), text);
}

void DialogTest::Click(QWidget* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

std::optional<QString> DialogTest::StoredFile() const {
    return settings_.Stored();
}
