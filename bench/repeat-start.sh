#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Repeat mode at start-up: one player's half of a journal of a million answers read into the
# rule, and a draw with it. The journal is made once and kept in the build folder. Prints
# figures and never fails on them.
# Usage: bench/repeat-start.sh [RUNS]   (BUILD_DIR picks the build folder, default build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$jobs" --target make_journal repeat_start_bench >/dev/null
journal=$build/bench/million.sqlite3
if [ ! -f "$journal" ]; then
  "$build/bench/make_journal" "$journal.part" 1000000
  mv "$journal.part" "$journal"
fi
"$build/bench/repeat_start_bench" "$journal" "Аня" "${1:-5}"
