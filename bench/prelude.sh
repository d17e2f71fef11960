# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# What every benchmark script starts with, sourced at the repository's root: the build folder
# (BUILD_DIR, default build), configured as the test command configures it.
build=${BUILD_DIR:-build}

# Usage: bench_build TARGET...    builds them quietly, at most four jobs at a time
bench_build() {
  local jobs
  jobs=$(nproc 2>/dev/null || echo 2)
  [ "$jobs" -gt 4 ] && jobs=4
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" -j "$jobs" --target "$@" >/dev/null
}

# Usage: kept_million_journal    prints the path of a journal of a million answers, made once
# by make_journal and kept in the build folder
kept_million_journal() {
  local journal=$build/bench/million.sqlite3
  if [ ! -f "$journal" ]; then
    "$build/bench/make_journal" "$journal.part" 1000000 >&2
    mv "$journal.part" "$journal"
  fi
  echo "$journal"
}
