#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the trainer's own voice costs: Enter to the verdict painted with "Speak" on and off, in
# alternating blocks of one run, and start-up to the first painted frame with it on and off,
# alternating runs; both on the screen-reader tool's desktop without Orca, whose
# speech-dispatcher takes the trainer's speech. The journal is off throughout. Prints figures
# and never fails on them.
# Usage: bench/speak-latency.sh [BLOCKS] [QUESTIONS] [RUNS]   (BUILD_DIR picks the build folder;
# THINK_MS, default 20, is the time after the last key before Enter)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=bench/prelude.sh
source bench/prelude.sh
blocks=${1:-6} questions=${2:-40} runs=${3:-11}

bench_build trimbola answer_latency_bench startup_probe

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# Two starters that differ in the value alone: each writes the settings into the folder the
# probe gives the run, then becomes the trainer.
# shellcheck source=tests/e2e/trainer-drive.sh
. tests/e2e/trainer-drive.sh
for speak in 0 1; do
  settings_starter "$tmp/speak-$speak" "$PWD/$build/ui/trimbola" '"Journal"=dword:00000000' \
    "\"Speak\"=dword:0000000$speak"
done
cat >"$tmp/run" <<RUN
#!/bin/sh
"$PWD/$build/bench/answer_latency_bench" $blocks $questions speak ${THINK_MS:-20}
echo "start-up to the first paint, Speak on (program) against off (yardstick):"
"$PWD/$build/bench/startup_probe" --runs $runs "$tmp/speak-1" "$tmp/speak-0"
RUN
chmod +x "$tmp/run"
echo "machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), load $(cut -d' ' -f1-3 /proc/loadavg)"
SCREEN_READER=none LANG=C.UTF-8 tests/e2e/screen-reader/run-with-reader.sh "$tmp/speech.txt" -- "$tmp/run"
echo "utterances the server took: $(wc -l <"$tmp/speech.txt")"
