#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The diary's window with every day of a player chosen over a journal of a million answers, while
# a trainer answers into it: the longest stall of the window, against one refresh of those days
# on the window's thread. Prints figures and never fails on them.
# Usage: bench/diary-live.sh [ANSWERS] [SECONDS] [MS_BETWEEN_ANSWERS]   (BUILD_DIR: build folder)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=bench/prelude.sh
source bench/prelude.sh
answers=${1:-1000000}
seconds=${2:-15}
every=${3:-300}

bench_build make_journal diary_live_bench

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$build/bench/make_journal" "$tmp/journal.sqlite3" "$answers"
mkdir -m 700 "$tmp/runtime"
XDG_CONFIG_HOME=$tmp/config XDG_RUNTIME_DIR=$tmp/runtime QT_QPA_PLATFORM=offscreen \
  "$build/bench/diary_live_bench" "$tmp/journal.sqlite3" "$seconds" "$every"
