#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every test: the native build (unit, GUI offscreen, end-to-end under Xvfb), the toolkit-free
# libraries cross-built for Windows and run under Wine, format and lint over both builds' sources,
# and the whole program's tests again in a Debug build (Qt's inline assertions on) under
# AddressSanitizer and UndefinedBehaviorSanitizer, with the fuzzers.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc 2>/dev/null || echo 2)
# Each stage's heading says how long the run has taken so far.
step() { printf '\n== %s (at %dm%02ds)\n' "$*" $((SECONDS / 60)) $((SECONDS % 60)); }

step "native build and tests"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure --timeout 300 -j "$jobs"

step "Windows build under Wine"
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DTRIMBOLA_CORE_ONLY=ON \
  -DCMAKE_BUILD_TYPE=Release
cmake --build build-windows -j "$jobs"
WINEPREFIX=$(mktemp -d)
export WINEPREFIX WINEDEBUG=-all
trap 'wineserver -k >/dev/null 2>&1 || true; rm -rf "$WINEPREFIX"' EXIT
wineboot -i >/dev/null 2>&1 || true
ctest --test-dir build-windows --output-on-failure --timeout 300

step "format, licence lines and clang-tidy"
scripts/check-format.sh
scripts/lint.sh build build-windows

step "sanitizers, Qt's assertions and fuzzers"
# The preset holds the sanitizer options and the leak suppressions for foreign libraries.
cmake --preset sanitize
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize --timeout 300 -j "$jobs"
step "all tests passed"
