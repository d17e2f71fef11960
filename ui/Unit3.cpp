// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Unit3.h"

#include "platform/ErrorBox.h"
#include "ui/AboutInfo.h"
#include "ui_Unit3.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QUrl>

namespace {

constexpr QPoint DesignPosition(155, 96); // 194, 120 on the screen

void ShowAsLink(QLabel* label) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    label->setPalette(palette);
}

// A click ends with the left button released over the link; dragging off it cancels.
bool IsClickOn(QObject* watched, const QMouseEvent& release) {
    const auto* widget = qobject_cast<QWidget*>(watched);
    return release.button() == Qt::LeftButton && widget &&
           widget->rect().contains(release.position().toPoint());
}

} // namespace

TForm3::TForm3(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::Form3>()) {
    ui->setupUi(this);
    // No close box, no system menu, and a client area of fixed size.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(size());
    move(DesignPosition); // a placed dialog is not centred on its parent

    ui->Label2->setText(QStringLiteral("Автор: ") + AboutInfo::AuthorName);
    ui->Label4->setText(AboutInfo::MailAddress);
    ui->Label6->setText(AboutInfo::HomePage);
    for (QLabel* label : findChildren<QLabel*>()) {
        label->adjustSize();
    }
    for (QLabel* link : {ui->Label4, ui->Label6}) {
        ShowAsLink(link);
        link->installEventFilter(this);
    }
    connect(ui->Button1, &QPushButton::clicked, this, GuardedSlot(this, &TForm3::Button1Click));
}

TForm3::~TForm3() = default;

void TForm3::Label4Click() {
    QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:%1?subject=%2")
                                       .arg(AboutInfo::MailAddress, AboutInfo::MailSubject)));
}

void TForm3::Label6Click() {
    QDesktopServices::openUrl(QUrl(AboutInfo::HomePage));
}

void TForm3::Button1Click() {
    accept();
}

bool TForm3::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        IsClickOn(watched, *static_cast<QMouseEvent*>(event))) {
        if (watched == ui->Label4) {
            RunGuarded([this] { Label4Click(); });
            return true;
        }
        if (watched == ui->Label6) {
            RunGuarded([this] { Label6Click(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TForm3::keyPressEvent(QKeyEvent* event) {
    // Escape closes nothing here: the window has no cancel button.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
