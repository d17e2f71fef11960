// SPDX-License-Identifier: GPL-3.0-or-later
// The class window's removal of a child on every computer of the class: a request the trainers
// apply at their next start, written only once the grown-up has typed the child's name.
#include "diary/export/ClassProblems.h"
#include "diary/export/DiaryText.h"
#include "diary/removal/PlayerRemoval.h"
#include "diary/window/ClassWindow.h"
#include "diary/window/RemovePlayerDialog.h"
#include "ui_ClassWindow.h"

#include <QMessageBox>

void ClassWindow::RemoveInClassClick() {
    const QString child = ChosenChild();
    if (child.isEmpty()) {
        return;
    }
    const QString whatGoes = Filled(
        QStringLiteral("Во всём классе будут удалены все ответы ребёнка «%1», записанные до этой "
                       "минуты, его игры и его имя: каждый компьютер класса удалит их из своего "
                       "дневника при следующем запуске тренажёра, а этот список не показывает их "
                       "уже сейчас. Ребёнок с тем же именем, который начнёт играть позже, сохранит "
                       "свои ответы. Вернуть удалённое будет нельзя."),
        {VisibleName(child.toStdString(), NameShown::Window)});
    RemovePlayerDialog dialog(this, child, whatGoes, [this] { ExportCsv(false); });
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    if (const QString error = WriteRemovalRequest(folder_, child); !error.isEmpty()) {
        QMessageBox::critical(this, QStringLiteral("Класс"), error);
        return;
    }
    OpenFolder(folder_); // read anew: the child left out, the request's progress told
}
