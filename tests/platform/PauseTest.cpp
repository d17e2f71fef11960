// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Pause.h"

#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

class PaintCounter : public QWidget {
public:
    int Paints = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        ++Paints;
        QPainter(this).fillRect(rect(), Qt::white);
    }
};

// Timers keep running during the pause and a window asking to be painted is painted; the
// pause returns only after its time (the timer of 0 comes before the end of a pause of 300).
TEST(Pause, KeepsTimersAndPaintingGoingAndReturnsAfterThem) {
    PaintCounter window;
    window.resize(50, 50);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    std::vector<int> paintsSeen;
    QTimer::singleShot(0, [&] {
        paintsSeen.push_back(window.Paints);
        window.update();
        QTimer::singleShot(50, [&] { paintsSeen.push_back(window.Paints); });
    });
    Pause(300);
    ASSERT_EQ(paintsSeen.size(), 2u);
    EXPECT_GT(paintsSeen[1], paintsSeen[0]);
}

// A timer refuses a negative time and would never end the pause.
TEST(Pause, NegativeTimeReturnsAtOnce) {
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    Pause(-5);
    EXPECT_TRUE(ran);
}

} // namespace
