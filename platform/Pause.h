// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Waits on the user-interface thread. Timers and painting go on; keys and mouse clicks stay
// queued and are handled after the pause, in the order they came.
void Pause(int milliseconds);
