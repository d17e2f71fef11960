// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class RemovePlayerDialog;
}

// Asks before a player leaves the journals: what goes, the name typed to confirm, and the
// player's CSV saved first if wanted. Accepted only once the name is typed as it is.
class RemovePlayerDialog : public QDialog {
    Q_OBJECT

public:
    RemovePlayerDialog(QWidget* parent, const QString& player, const QString& whatGoes,
                       std::function<void()> saveCsv);
    ~RemovePlayerDialog() override;
    RemovePlayerDialog(const RemovePlayerDialog&) = delete;
    RemovePlayerDialog& operator=(const RemovePlayerDialog&) = delete;
    RemovePlayerDialog(RemovePlayerDialog&&) = delete;
    RemovePlayerDialog& operator=(RemovePlayerDialog&&) = delete;

private:
    std::unique_ptr<Ui::RemovePlayerDialog> ui;
};
