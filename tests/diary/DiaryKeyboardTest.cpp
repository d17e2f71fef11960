// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/diary/DiaryFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <set>

namespace {

using DiaryKeyboardTest = DiaryFixture;

// Walks the window as a keyboard or screen reader user would: one test asks the accessibility
// interface for the name of each control that can take the focus, the other presses Tab and
// records where the focus lands. A widget without such an interface yields an empty name here,
// which the first test reports as a failure.
QString AccessibleName(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

TEST_F(DiaryKeyboardTest, EveryControlHasAName) {
    OpenWindow();
    int controls = 0;
    for (QWidget* widget : Window().findChildren<QWidget*>()) {
        // Skips controls on tab pages not shown, and the inner parts of scroll areas, whose parent
        // is the control that carries the name.
        if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisibleTo(&Window()) ||
            qobject_cast<QAbstractScrollArea*>(widget->parentWidget()) != nullptr) {
            continue;
        }
        ++controls;
        EXPECT_FALSE(AccessibleName(widget).isEmpty())
            << widget->metaObject()->className() << " " << widget->objectName().toStdString();
    }
    // Without a minimum the loop would also pass on a window where it found nothing to check.
    EXPECT_GE(controls, 12);
}

// Tab goes round every control of the window; the missed exercises are a tab away.
TEST_F(DiaryKeyboardTest, EverythingReachableByTab) {
    OpenWindow();
    Window().findChild<QWidget*>(QStringLiteral("playerBox"))->setFocus();
    std::set<QString> reached;
    QStringList order;
    // Thirty presses are more than twice the thirteen names checked below, so the focus has room
    // to come round again.
    for (int press = 0; press < 30; ++press) {
        reached.insert(QApplication::focusWidget()->objectName());
        order.append(QApplication::focusWidget()->objectName());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    for (const char* name : {"playerBox", "newPlayerButton", "playAsButton", "rangeBox",
                             "openButton", "chart", "daysTable", "journalBox", "repeatBox",
                             "speakBox", "classFolderButton", "exportAllBox", "exportButton"}) {
        EXPECT_TRUE(reached.contains(QString::fromLatin1(name)))
            << name << " not in " << order.join(QLatin1Char(' ')).toStdString();
    }
    // The tab bar takes the focus between the open button and the chart.
    auto* bar = Find<QTabWidget>("tabs")->tabBar();
    // Right moves to the next tab, and Tab then steps from the bar into the page that has just
    // been shown.
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_Right);
    QTest::keyClick(bar, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("missedTable"));
}

} // namespace
