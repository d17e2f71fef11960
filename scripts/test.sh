#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every test: the native build (unit, GUI offscreen, end-to-end under Xvfb); the whole program
# cross-built for Windows against a Qt built for it once, its tests, an end-to-end run and the
# installer under Wine; format and lint over both builds' sources; and the whole program's tests
# again in a Debug build (Qt's inline assertions on) under AddressSanitizer and
# UndefinedBehaviorSanitizer, with the fuzzers.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc 2>/dev/null || echo 2)
# A compile cache beside Qt's, keyed by the preprocessed source with the checkout's path taken
# out: a fresh clone on the same machine compiles only what changed since an earlier run.
if command -v ccache >/dev/null 2>&1; then
  export CCACHE_DIR=${XDG_CACHE_HOME:-$HOME/.cache}/trimbola/ccache CCACHE_BASEDIR=$PWD
  export CCACHE_NOHASHDIR=true CCACHE_MAXSIZE=8G
  export CCACHE_SLOPPINESS=include_file_mtime,include_file_ctime
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
fi
# Each stage's heading says how long the run has taken so far.
step() { printf '\n== %s (at %dm%02ds)\n' "$*" $((SECONDS / 60)) $((SECONDS % 60)); }

# clang-tidy runs at a lower priority beside the stages that leave the machine idle part of the
# time (Qt's configure and install, the links, the tests under Wine), each part once its build
# has made the headers it generates. A source whose check passed before is not checked again.
lint_pids=()
lint_logs=()
temporary=()
test_prefix=
cleanup() {
  # A failed stage ends the clang-tidy runs beside it too.
  for pid in "${lint_pids[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
  rm -f "${lint_logs[@]}" "${temporary[@]}"
  [ -z "$test_prefix" ] || { wineserver -k >/dev/null 2>&1 || true; rm -rf "$test_prefix"; }
}
trap cleanup EXIT
lint_beside() {
  local log
  log=$(mktemp)
  lint_logs+=("$log")
  # A process group of its own, so that cleanup ends the whole check; in this session still, since
  # the kernel weighs each session as one: a session of its own would take its full share at
  # any priority.
  set -m
  nice -n 10 scripts/lint.sh "$@" >"$log" 2>&1 &
  lint_pids+=($!)
  set +m
}

step "native build and tests"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure --timeout 300 -j "$jobs"
# Every entry can be chosen by its kind (docs/tests.md).
unlabelled=$(ctest --test-dir build -N -LE '^(unit|gui|e2e|packaging)$' | sed -n 's/^Total Tests: //p')
if [ "$unlabelled" != 0 ]; then
  ctest --test-dir build -N -LE '^(unit|gui|e2e|packaging)$'
  echo "$unlabelled entries have no kind: give them one in tests/Labels.cmake or trimbola_add_gtest"
  exit 1
fi
# The native tests time the trainer's answers and the class folder's deadlines: clang-tidy
# starts after them.
lint_beside build

step "Qt and SQLite for Windows (each built once, then taken from the cache)"
# SQLite's one compile takes one core, beside Qt's build; Qt is built once and kept whole: its
# objects would only crowd the compile cache.
sqlite_out=$(mktemp)
temporary+=("$sqlite_out")
scripts/build-sqlite-windows.sh >"$sqlite_out" &
sqlite_pid=$!
TRIMBOLA_QT_WINDOWS=$(env -u CMAKE_C_COMPILER_LAUNCHER -u CMAKE_CXX_COMPILER_LAUNCHER \
  scripts/build-qt-windows.sh -j "$jobs")
wait "$sqlite_pid"
TRIMBOLA_SQLITE_WINDOWS=$(cat "$sqlite_out")
export TRIMBOLA_QT_WINDOWS TRIMBOLA_SQLITE_WINDOWS

step "Windows build, its ZIP and installer"
# Built against another Qt before: everything is built anew.
if ! grep -qsxF "CMAKE_PREFIX_PATH:UNINITIALIZED=$TRIMBOLA_QT_WINDOWS" build-windows/CMakeCache.txt; then
  rm -rf build-windows
fi
cmake --preset windows
cmake --build build-windows -j "$jobs"
lint_beside --windows-only build build-windows
cmake --build build-windows --target windows_packages
ls -l build-windows/windows-packages/*.zip build-windows/windows-packages/*.exe

step "Windows tests under Wine"
# Each entry runs in a copy of this prefix of its own, so they run side by side.
test_prefix=$(tests/windows/prefix.sh)
export WINEPREFIX=$test_prefix WINEDEBUG=-all
ctest --test-dir build-windows --output-on-failure --timeout 300 -j "$jobs"

step "format and licence lines"
scripts/check-format.sh

step "sanitizers, Qt's assertions and fuzzers"
# The preset holds the sanitizer options and the leak suppressions for foreign libraries.
cmake --preset sanitize
cmake --build --preset sanitize -j "$jobs"

# The screen reader's and the trainers' timing tests get the machine to themselves.
step "clang-tidy (beside the stages since the native tests)"
lint_status=0
for i in "${!lint_pids[@]}"; do
  wait "${lint_pids[$i]}" || lint_status=1
  cat "${lint_logs[$i]}"
done
[ "$lint_status" -eq 0 ]

step "the sanitizer build's tests"
ctest --preset sanitize --timeout 300 -j "$jobs"
step "all tests passed"
