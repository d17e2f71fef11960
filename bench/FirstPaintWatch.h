// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program on an X display and watches it from outside: when its first top-level window
// receives its first drawing, and how much memory the process held at its peak.
#pragma once

#include <chrono>
#include <optional>
#include <string>

struct _XDisplay; // NOLINT(bugprone-reserved-identifier): Xlib's own name for Display

struct StartupFigures {
    std::chrono::microseconds FirstPaint{};
    long PeakResidentKiB = 0;
    int PaintedWidth = 0; // the first drawing's bounding box, to tell a full frame from a part
    int PaintedHeight = 0;
    int WindowWidth = 0;
    int WindowHeight = 0;
};

class FirstPaintWatch {
public:
    // Connects to $DISPLAY; throws std::runtime_error without a display or the Damage extension.
    FirstPaintWatch();
    ~FirstPaintWatch();
    FirstPaintWatch(const FirstPaintWatch&) = delete;
    FirstPaintWatch& operator=(const FirstPaintWatch&) = delete;

    // Runs `program` with XDG_CONFIG_HOME set to `configHome`, waits for its first paint, lets it
    // settle, ends it and collects it. Empty when nothing was painted within `timeout`.
    std::optional<StartupFigures> Measure(const std::string& program, const std::string& configHome,
                                          std::chrono::milliseconds settle,
                                          std::chrono::milliseconds timeout);

private:
    _XDisplay* FDisplay = nullptr;
    int FDamageEventBase = 0;
};
