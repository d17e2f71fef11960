// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRgb>

// The fixed colours of the main window's counters, answer field and feedback, under the names
// its design gives them; they stay the same whatever the desktop's colour scheme.
inline constexpr QRgb clBlue = qRgb(0, 0, 255);
inline constexpr QRgb clLime = qRgb(0, 255, 0);
inline constexpr QRgb clRed = qRgb(255, 0, 0);
inline constexpr QRgb clPurple = qRgb(128, 0, 128);
