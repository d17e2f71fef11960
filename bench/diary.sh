#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The diary over a journal of a million answers (two players, ten years): the data of its first
# paint and the CSV export in process, then the real program's --export with its time and peak
# memory, against the sqlite3 command's export of the same columns. Prints figures and never
# fails on them.
# Usage: bench/diary.sh [ANSWERS] [RUNS]   (BUILD_DIR picks the build folder, default build)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=bench/prelude.sh
source bench/prelude.sh
answers=${1:-1000000}
runs=${2:-5}

bench_build make_journal diary_data_bench trimbola-diary

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
journal=$tmp/journal.sqlite3
start=$(date +%s%N)
"$build/bench/make_journal" "$journal" "$answers"
echo "journal written in $((($(date +%s%N) - start) / 1000000)) ms"

"$build/bench/diary_data_bench" "$journal" "$runs"

# The real program, each run in a process of its own: its wall time and its peak memory; then,
# alternating with it, the sqlite3 command's export of the same columns in the same order, once
# written as the diary writes them and once as a plain scan of the stored values.
sqlite3_export() { # FILE OUTPUT SELECT
  printf '%s\n' '.headers on' '.mode csv' '.separator ";" "\r\n"' ".once $2" "$3" >"$1"
}
sqlite3_export "$tmp/export.sql" "$tmp/sqlite3.csv" "
SELECT strftime('%Y-%m-%dT%H:%M:%S', a.utc_ms / 1000 + a.offset_s, 'unixepoch') ||
         printf('%+03d:%02d', a.offset_s / 3600, abs(a.offset_s) / 60 % 60) AS time,
       p.name, a.language,
       a.first_operand || CASE a.addition WHEN 1 THEN ' + ' ELSE ' - ' END || a.second_magnitude,
       a.typed, a.outcome, a.think_ms / 1000.0
FROM answers a JOIN players p ON p.id = a.player ORDER BY a.utc_ms, a.id;"
sqlite3_export "$tmp/scan.sql" "$tmp/scan.csv" "
SELECT a.utc_ms, a.offset_s, p.name, a.language, a.first_operand, a.addition,
       a.second_magnitude, a.typed, a.outcome, a.think_ms
FROM answers a JOIN players p ON p.id = a.player ORDER BY a.utc_ms, a.id;"
python3 - "$runs" "$tmp" "$build/diary/trimbola-diary" --export "$tmp/answers.csv" \
  --journal "$journal" <<'PY'
import resource, shutil, statistics, subprocess, sys, time
runs, tmp, command = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
journal = command[-1]
anchor = shutil.which("sqlite3")
times, peak = [], 0.0
anchors = {"export.sql": [], "scan.sql": []}
for _ in range(runs):
    start = time.monotonic()
    subprocess.run(command, check=True)
    times.append((time.monotonic() - start) * 1000)
    peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024
    for script, taken in anchors.items() if anchor else ():
        with open(f"{tmp}/{script}", "rb") as sql:
            start = time.monotonic()
            subprocess.run([anchor, "-readonly", journal], stdin=sql, check=True)
            taken.append((time.monotonic() - start) * 1000)
print(f"{'trimbola-diary --export':34} median {statistics.median(times):8.1f} ms "
      f"(min {min(times):.1f}, max {max(times):.1f}) of {runs} runs, peak memory {peak:.1f} MiB")
if anchor:
    for script, name in (("export.sql", "sqlite3 export, same columns"),
                         ("scan.sql", "sqlite3 plain scan of the columns")):
        taken = anchors[script]
        print(f"{name:34} median {statistics.median(taken):8.1f} ms "
              f"(min {min(taken):.1f}, max {max(taken):.1f}); the diary takes "
              f"{statistics.median(times) / statistics.median(taken):.2f}x")
else:
    print("no sqlite3 command (Debian package sqlite3): no anchor")
PY
echo "  $(($(wc -l <"$tmp/answers.csv") - 1)) lines, $(du -m "$tmp/answers.csv" | cut -f1) MiB"
for csv in sqlite3 scan; do
  [ -f "$tmp/$csv.csv" ] && echo "  sqlite3 ($csv): $(($(wc -l <"$tmp/$csv.csv") - 1)) lines, $(du -m "$tmp/$csv.csv" | cut -f1) MiB"
done
