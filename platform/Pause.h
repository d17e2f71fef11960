// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>

// Waits on the user-interface thread. Timers and painting go on; keys and mouse clicks stay
// queued and are handled after the pause, in the order they came.
void Pause(int milliseconds);
// The same up to a moment: a pause counted from something already past (at once if it is).
void PauseUntil(std::chrono::steady_clock::time_point end);
