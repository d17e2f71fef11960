#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The diary's window over a journal of a million answers (two players, ten years): its first
# paint and peak memory against a bare Qt window, alternating runs under one Xvfb, as the
# trainer's start-up benchmark measures. Prints figures and never fails on them.
# Usage: bench/diary-window.sh [ANSWERS] [RUNS]   (BUILD_DIR picks the build folder)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=bench/prelude.sh
source bench/prelude.sh
answers=${1:-1000000}
runs=${2:-11}

bench_build make_journal trimbola-diary bare_window startup_probe

tmp=$(mktemp -d)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

# The local journal, where the diary looks for it; the first player of make_journal is chosen.
mkdir -p "$tmp/data/Vexmoor/Trimbola"
"$build/bench/make_journal" "$tmp/data/Vexmoor/Trimbola/journal.sqlite3" "$answers" >/dev/null
echo "journal: $answers answers, $(du -m "$tmp/data/Vexmoor/Trimbola/journal.sqlite3" | cut -f1) MiB"

# The probe gives each run an empty XDG_CONFIG_HOME; the settings naming the player go there
# first. The shell in front costs the diary a few milliseconds.
# shellcheck source=tests/e2e/trainer-drive.sh
. tests/e2e/trainer-drive.sh
settings_starter "$tmp/diary" "$PWD/$build/diary/trimbola-diary" '"Player"="Аня"'

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$tmp/display" ] && break
  sleep 0.1
done
[ -s "$tmp/display" ] || { cat "$tmp/xvfb.log"; exit 1; }
mkdir -m 700 "$tmp/runtime"
export DISPLAY=:$(cat "$tmp/display") XDG_RUNTIME_DIR=$tmp/runtime XDG_DATA_HOME=$tmp/data \
  LANG=C.UTF-8
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_DEBUG_PLUGINS
"$build/bench/startup_probe" --runs "$runs" "$tmp/diary" "$build/bench/bare_window"
