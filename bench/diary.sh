#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The diary over a journal of a million answers (two players, ten years): the data of its first
# paint and the CSV export in process, then the real program's --export with its time and peak
# memory. Prints figures and never fails on them.
# Usage: bench/diary.sh [ANSWERS] [RUNS]   (BUILD_DIR picks the build folder, default build)
set -euo pipefail
cd "$(dirname "$0")/.."
answers=${1:-1000000}
runs=${2:-5}
build=${BUILD_DIR:-build}
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs" --target make_journal diary_data_bench trimbola-diary >/dev/null

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
journal=$tmp/journal.sqlite3
start=$(date +%s%N)
"$build/bench/make_journal" "$journal" "$answers"
echo "journal written in $((($(date +%s%N) - start) / 1000000)) ms"

"$build/bench/diary_data_bench" "$journal" "$runs"

# The real program, each run in a process of its own: its wall time and its peak memory.
python3 - "$runs" "$build/diary/trimbola-diary" --export "$tmp/answers.csv" --journal "$journal" <<'PY'
import resource, statistics, subprocess, sys, time
runs, command = int(sys.argv[1]), sys.argv[2:]
times = []
for _ in range(runs):
    start = time.monotonic()
    subprocess.run(command, check=True)
    times.append((time.monotonic() - start) * 1000)
peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024
print(f"{'trimbola-diary --export':34} median {statistics.median(times):8.1f} ms "
      f"(min {min(times):.1f}, max {max(times):.1f}) of {runs} runs, peak memory {peak:.1f} MiB")
PY
echo "  $(($(wc -l <"$tmp/answers.csv") - 1)) lines, $(du -m "$tmp/answers.csv" | cut -f1) MiB"
