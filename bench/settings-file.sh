#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Settings file benchmark: load and save of a file near 1 MiB, in the worst shape for the reader
# and in an ordinary one. Prints figures and never fails on them.
# Usage: bench/settings-file.sh [RUNS] [FOLDER]   (BUILD_DIR picks the build folder, default build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$jobs" --target settings_file_bench >/dev/null
"$build/bench/settings_file_bench" "$@"
