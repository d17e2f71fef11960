#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up and memory benchmark: the trainer against a bare Qt window, alternating runs under one
# Xvfb, the trainer's journal holding JOURNAL_ANSWERS answers (default 1000000; 0: no journal).
# Prints figures and never fails on them.
# Usage: bench/startup.sh [RUNS]   (BUILD_DIR picks the build folder, default build)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=bench/prelude.sh
source bench/prelude.sh
runs=${1:-11}
answers=${JOURNAL_ANSWERS:-1000000}
jobs=$(nproc 2>/dev/null || echo 2)

bench_build trimbola bare_window startup_probe make_journal
for program in ui/trimbola bench/bare_window bench/startup_probe; do
  [ -x "$build/$program" ] || { echo "missing $build/$program"; exit 1; }
done

tmp=$(mktemp -d)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$tmp/display" ] && break
  sleep 0.1
done
[ -s "$tmp/display" ] || { cat "$tmp/xvfb.log"; exit 1; }

# Both programs see the same clean environment; the probe gives each run an empty
# XDG_CONFIG_HOME of its own, so the trainer starts without a settings file.
mkdir -m 700 "$tmp/runtime"
journal=$tmp/data/Vexmoor/Trimbola/journal.sqlite3
mkdir -p "$(dirname "$journal")"
if [ "$answers" -gt 0 ]; then
  "$build/bench/make_journal" "$journal" "$answers"
fi
export DISPLAY=:$(cat "$tmp/display") XDG_RUNTIME_DIR=$tmp/runtime XDG_DATA_HOME=$tmp/data LANG=C.UTF-8
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_DEBUG_PLUGINS

echo "machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), $jobs CPUs," \
  "$(awk '/MemTotal/ {printf "%.0f GiB", $2 / 1048576}' /proc/meminfo) RAM," \
  "$(. /etc/os-release && echo "$PRETTY_NAME"), kernel $(uname -r)," \
  "Qt $(dpkg-query -W -f='${Version}' libqt6core6 2>/dev/null || echo '?'), load $(cut -d' ' -f1-3 /proc/loadavg)"
"$build/bench/startup_probe" --runs "$runs" "$build/ui/trimbola" "$build/bench/bare_window"
