#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the pictures of the three windows and the diary from the Windows build under Wine, in Wine's own
# desktop (which draws the window frames) within Xvfb, with the test prefix's Windows colours and
# fonts, and writes them to docs/windows-*.png. Not part of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
TRIMBOLA_QT_WINDOWS=$(scripts/build-qt-windows.sh)
TRIMBOLA_SQLITE_WINDOWS=$(scripts/build-sqlite-windows.sh)
export TRIMBOLA_QT_WINDOWS TRIMBOLA_SQLITE_WINDOWS
cmake --preset windows >/dev/null
cmake --build build-windows -j "$(nproc 2>/dev/null || echo 2)" --target trimbola_screenshots \
  trimbola_diary_screenshots

WINEPREFIX=$(tests/windows/prefix.sh)
export WINEPREFIX WINEDEBUG=-all
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$WINEPREFIX"' EXIT
# Qt's DLLs and the GCC runtime, found where they lie; the pictures' settings go into the
# throw-away prefix's registry.
winepath=$(winepath -w "$TRIMBOLA_QT_WINDOWS/bin")
for dll in libstdc++-6.dll libwinpthread-1.dll; do
  winepath+=";$(winepath -w "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=$dll)")")"
done
export WINEPATH=$winepath TRIMBOLA_THROWAWAY_REGISTRY=1
tests/e2e/xvfb.sh wine explorer /desktop=Trimbola,800x600 \
  "$(winepath -w build-windows/trimbola_screenshots.exe)" "$(winepath -w docs)" windows-
tests/e2e/xvfb.sh wine explorer /desktop=Trimbola,1024x768 \
  "$(winepath -w build-windows/trimbola_diary_screenshots.exe)" "$(winepath -w docs)" windows-
