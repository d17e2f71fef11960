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
