// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Pause.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>

// Runs a nested event loop until a one-shot timer quits it; a negative time counts as zero.
void Pause(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(std::max(milliseconds, 0), &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void PauseUntil(std::chrono::steady_clock::time_point end) {
    using namespace std::chrono;
    // Rounded up, so that the pause is never cut short by the rest of a millisecond.
    const auto left = ceil<milliseconds>(end - steady_clock::now());
    Pause(static_cast<int>(std::max<milliseconds::rep>(left.count(), 0)));
}
