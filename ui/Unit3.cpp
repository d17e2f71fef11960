// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Unit3.h"

#include "platform/ErrorBox.h"
#include "platform/SystemColors.h"
#include "ui/AboutInfo.h"
#include "ui/Accessibility.h"
#include "ui_Unit3.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QUrl>

namespace {

// Fills the about dialog once, in the constructor, from the AboutInfo values, and afterwards only
// reacts to input. A click on either link passes its address to the desktop's own handler, while
// the button ends the dialog.
constexpr QPoint DesignPosition(155, 96); // 194, 120 on the screen

void ShowAsLink(QLabel* label) {
    // Only the text colour role changes in this copy, so the label's other colours still follow
    // the dialog.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    label->setPalette(palette);
}

} // namespace

TForm3::TForm3(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::Form3>()) {
    ui->setupUi(this);
    // No close box, no system menu, and a client area of fixed size.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(size());
    move(DesignPosition); // a placed dialog is not centred on its parent
    setPalette(DesignPalette());

    ui->Label5->setText(AboutInfo::VersionText);
    ui->Label2->setText(QStringLiteral("Автор: ") + AboutInfo::AuthorName);
    ui->Label4->setText(AboutInfo::MailAddress);
    ui->Label6->setText(AboutInfo::HomePage);
    // adjustSize measures the current text, so this has to follow the setText calls.
    for (QLabel* label : findChildren<QLabel*>()) {
        label->adjustSize();
    }
    InstallAccessibleRoles();
    for (QLabel* link : {ui->Label4, ui->Label6}) {
        ShowAsLink(link);
    }
    connect(ui->Label4, &TLinkLabel::Activated, this, GuardedSlot(this, &TForm3::Label4Click));
    connect(ui->Label6, &TLinkLabel::Activated, this, GuardedSlot(this, &TForm3::Label6Click));
    connect(ui->Button1, &QPushButton::clicked, this, GuardedSlot(this, &TForm3::Button1Click));
}

// Defined here because unique_ptr needs the complete Ui::Form3 to delete it, and the header only
// declares it.
TForm3::~TForm3() = default;

void TForm3::Label4Click() {
    QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:%1?subject=%2")
                                       .arg(AboutInfo::MailAddress, AboutInfo::MailSubject)));
}

void TForm3::Label6Click() {
    QDesktopServices::openUrl(QUrl(AboutInfo::HomePage));
}

void TForm3::Button1Click() {
    // Hides the dialog with the result Accepted; the object stays alive in main and can be shown
    // again.
    accept();
}

void TForm3::keyPressEvent(QKeyEvent* event) {
    // Escape closes nothing here: the window has no cancel button.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    // Enter still gets through to QDialog, which clicks the default button.
    QDialog::keyPressEvent(event);
}
