// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the trainer's start-up: a plain Qt Widgets main window with what the trainer
// shows when it opens (four labels, two framed boxes, an edit and a two-item menu), in the same
// fonts, and nothing else: no settings, no translations, no quiz.
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>

namespace {

QFont BoldFont(const QString& family, int points) {
    QFont font(family, points);
    font.setBold(true);
    return font;
}

QLabel* AddLabel(QWidget* parent, const QString& text, const QFont& font, const QColor& colour,
                 const QPoint& at) {
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    label->adjustSize();
    label->move(at);
    return label;
}

void AddBox(QWidget* parent, const QRect& around) {
    auto* box = new QFrame(parent);
    box->setFrameStyle(QFrame::Box | QFrame::Sunken);
    box->setGeometry(around);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.menuBar()->addAction(QStringLiteral("&Настройки"));
    window.menuBar()->addAction(QStringLiteral("&О программе"));

    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    client->setFixedSize(338, 178);

    const QFont counterFont = BoldFont(QStringLiteral("Liberation Sans"), 9);
    AddBox(client, QRect(19, 12, 115, 14));
    AddBox(client, QRect(173, 12, 154, 14));
    AddLabel(client, QStringLiteral("Всего ответов:  0"), counterFont, Qt::blue, QPoint(25, 12));
    AddLabel(client, QStringLiteral("Правильных ответов: 0"), counterFont, Qt::blue,
             QPoint(179, 12));
    const QLabel* question =
        AddLabel(client, QStringLiteral("СЕМЬ минус ТРИ ="),
                 BoldFont(QStringLiteral("Liberation Sans"), 15), Qt::black, QPoint(12, 58));
    AddLabel(client, QString(), BoldFont(QStringLiteral("Liberation Sans"), 18),
             QColor(128, 0, 128), QPoint(58, 96));

    auto* answer = new QLineEdit(client);
    answer->setFont(BoldFont(QStringLiteral("Liberation Sans"), 18));
    answer->setMaxLength(4);
    answer->setGeometry(question->x() + question->width(), 50, 78, 34);
    answer->setFocus();

    window.move(282, 142);
    window.show();
    return app.exec();
}
