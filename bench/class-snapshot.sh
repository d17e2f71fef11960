#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The class folder's snapshot of a journal of a million answers: VACUUM INTO a local file, the
# whole snapshot into a local folder, and the trainer's end beside a local and a blocking class
# folder (a FUSE mount nobody answers; needs root and /dev/fuse, else not measured). The journal
# is made once and kept in the build folder. Prints figures and never fails on them.
# Usage: bench/class-snapshot.sh [RUNS]   (BUILD_DIR picks the build folder, default build)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=bench/prelude.sh
source bench/prelude.sh

bench_build make_journal class_snapshot_bench trimbola_journal_player
journal=$(kept_million_journal)
"$build/bench/class_snapshot_bench" "$journal" "$build/tests/faults/trimbola_journal_player" \
  "${1:-3}"
