#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The weekly report's PDF of the last completed week: one child of the journal of a million
# answers (two players, ten years), one child of 100,000 answers over a year, and a class of 30
# children (30 computers, 100,000 answers each), in process and as the real program's --report from start to end. Prints figures and
# never fails on them.
# Usage: bench/report.sh [RUNS]   (BUILD_DIR picks the build folder, default build)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=bench/prelude.sh
source bench/prelude.sh
runs=${1:-5}
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4

bench_build make_journal report_bench trimbola-diary
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

# The real program, each run in a process of its own.
program() { # NAME ARGUMENT...
  local name=$1
  shift
  python3 - "$runs" "$name" "$build/diary/trimbola-diary" "$@" <<'PY'
import statistics, subprocess, sys, time
runs, name, command = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
times = []
for _ in range(runs):
    start = time.monotonic()
    subprocess.run(command, check=True, stderr=subprocess.DEVNULL)
    times.append((time.monotonic() - start) * 1000)
print(f"{name:44} median {statistics.median(times):8.1f} ms "
      f"(min {min(times):.1f}, max {max(times):.1f}) of {runs} runs")
PY
}

echo "== one child of a journal of a million answers"
journal=$(kept_million_journal)
"$build/bench/report_bench" --journal "$journal" "Аня" "$runs"
program "trimbola-diary --report --player Аня" --report "$tmp/child.pdf" --journal "$journal" \
  --player "Аня"

echo "== one child of 100,000 answers over a year"
"$build/bench/make_journal" "$tmp/year.sqlite3" 100000 --players "Маша" --days 365 >/dev/null
"$build/bench/report_bench" --journal "$tmp/year.sqlite3" "Маша" "$runs"
program "trimbola-diary --report --player Маша" --report "$tmp/year.pdf" \
  --journal "$tmp/year.sqlite3" --player "Маша"

echo "== a class of 30 children, 100,000 answers each"
mkdir -p "$tmp/class"
seq 0 29 | xargs -P "$jobs" -I{} sh -c '
  "$0" "$1/live-{}.sqlite3" 100000 --players "Ученик {}" --days 365 --computer "PC{}" \
    --seed {} >/dev/null &&
  sqlite3 "$1/live-{}.sqlite3" "VACUUM INTO '"'"'$1/class/PC{}-school.trimbola.sqlite3'"'"'" &&
  rm -f "$1/live-{}.sqlite3"' "$build/bench/make_journal" "$tmp"
"$build/bench/report_bench" --class "$tmp/class" "$runs"
program "trimbola-diary --report --class (30 pages)" --report "$tmp/class.pdf" \
  --class "$tmp/class"
echo "  $(pdfinfo "$tmp/class.pdf" 2>/dev/null | sed -n 's/^Pages: *//p') pages," \
  "$(du -k "$tmp/class.pdf" | cut -f1) KiB"
