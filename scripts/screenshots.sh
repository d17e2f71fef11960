#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the pictures of the main window (asking, praising, second try, revealed, and on a dark
# desktop), the settings dialog, the about window and the diary under Xvfb and writes them to
# docs/. Not part of the tests. BUILD_DIR names the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target trimbola_screenshots \
  trimbola_diary_screenshots
QT_QPA_PLATFORM=xcb tests/e2e/xvfb.sh "$build/tests/e2e/trimbola_screenshots" docs
QT_QPA_PLATFORM=xcb tests/e2e/xvfb.sh "$build/tests/e2e/trimbola_diary_screenshots" docs
