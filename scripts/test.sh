#!/usr/bin/env bash
# Every test: the native build (unit, GUI offscreen, end-to-end under Xvfb), the toolkit-free
# libraries cross-built for Windows and run under Wine, format and lint over both builds' sources,
# and a sanitizer build with the fuzzers.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc 2>/dev/null || echo 2)
step() { printf '\n== %s\n' "$*"; }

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

step "sanitizers and fuzzers"
CC=clang CXX=clang++ cmake -S . -B build-sanitize -DTRIMBOLA_CORE_ONLY=ON \
  -DTRIMBOLA_SANITIZE=address,undefined -DTRIMBOLA_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug
cmake --build build-sanitize -j "$jobs"
ctest --test-dir build-sanitize --output-on-failure --timeout 300 -j "$jobs"
