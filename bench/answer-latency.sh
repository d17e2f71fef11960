#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Enter to the verdict painted with the journal on and off, under an X server of its own, the
# journal holding JOURNAL_ANSWERS answers beforehand (default 1000000, made by make_journal).
# Prints figures and never fails on them. Also prints the journal's bytes per answer.
# Usage: bench/answer-latency.sh [BLOCKS] [QUESTIONS]   (BUILD_DIR picks the build folder)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=bench/prelude.sh
source bench/prelude.sh
answers=${JOURNAL_ANSWERS:-1000000}

bench_build answer_latency_bench make_journal

data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
journal=$data/Vexmoor/Trimbola/journal.sqlite3
mkdir -p "$(dirname "$journal")"
if [ "$answers" -gt 0 ]; then
  "$build/bench/make_journal" "$journal" "$answers"
  bytes=$(stat -c %s "$journal")
  echo "journal of $answers answers: $bytes bytes on disk, $((bytes / answers)) bytes per answer"
fi
unset QT_QPA_PLATFORM
XDG_DATA_HOME=$data tests/e2e/xvfb.sh "$build/bench/answer_latency_bench" "$@"
