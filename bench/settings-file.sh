#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Settings file benchmark: load and save of a file near 1 MiB, in the worst shape for the reader
# and in an ordinary one. Prints figures and never fails on them.
# Usage: bench/settings-file.sh [RUNS] [FOLDER]   (BUILD_DIR picks the build folder, default build)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=bench/prelude.sh
source bench/prelude.sh

bench_build settings_file_bench
"$build/bench/settings_file_bench" "$@"
