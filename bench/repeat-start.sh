#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Repeat mode at start-up: one player's half of a journal of a million answers read into the
# rule, and a draw with it. The journal is made once and kept in the build folder. Prints
# figures and never fails on them.
# Usage: bench/repeat-start.sh [RUNS]   (BUILD_DIR picks the build folder, default build)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=bench/prelude.sh
source bench/prelude.sh

bench_build make_journal repeat_start_bench
journal=$(kept_million_journal)
"$build/bench/repeat_start_bench" "$journal" "Аня" "${1:-5}"
