// SPDX-License-Identifier: GPL-3.0-or-later
#include "diary/window/RemovePlayerDialog.h"

#include "ui_RemovePlayerDialog.h"

#include <QPushButton>

#include <utility>

// Wires the confirmation form: typing decides whether removal is possible, saving runs the
// caller's function and leaves the dialog open, and the other two buttons close it with their
// result.
RemovePlayerDialog::RemovePlayerDialog(QWidget* parent, const QString& player,
                                       const QString& whatGoes, std::function<void()> saveCsv)
    : QDialog(parent), ui(std::make_unique<Ui::RemovePlayerDialog>()) {
    ui->setupUi(this);
    ui->whatLabel->setText(whatGoes);
    ui->nameEdit->setAccessibleDescription(whatGoes);
    // The comparison is exact, including case and spaces, and runs only when the text changes.
    connect(ui->nameEdit, &QLineEdit::textChanged, this, [this, player](const QString& typed) {
        ui->removeButton->setEnabled(typed == player);
    });
    connect(ui->saveCsvButton, &QPushButton::clicked, this,
            [save = std::move(saveCsv)] { save(); });
    connect(ui->removeButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

RemovePlayerDialog::~RemovePlayerDialog() = default;
