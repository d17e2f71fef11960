#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The trainer's look for damage in a journal of a million answers, made on its own thread after
# the first paint. The journal is made once and kept in the build folder. Prints figures and
# never fails on them.
# Usage: bench/journal-check.sh [RUNS]   (BUILD_DIR picks the build folder, default build)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=bench/prelude.sh
source bench/prelude.sh

bench_build make_journal journal_check_bench
journal=$(kept_million_journal)
"$build/bench/journal_check_bench" "$journal" "${1:-3}"
