#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a GoogleTest program under Wine and passes only if it ran to its end:
#   gtest-run.sh wine program.exe [arguments...]
# Wine's exit code is not enough. An unhandled exception, in any thread, starts Wine's debugger,
# which ends the process with an exit code of its own, often 0; a thread calling exit(0) ends it
# early with 0 as well. So the run must also end with GoogleTest's summary, no test failed, and
# Wine must not have reported an unhandled exception, not even after the summary.
set -uo pipefail

log=$(mktemp)
trap 'rm -f "$log"' EXIT

"$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}

fault=
if [ "$status" -ne 0 ]; then
  fault="the program ended with exit code $status"
elif grep -qE '^(wine: Unhandled|Unhandled exception)' "$log"; then
  fault="the program crashed (an unhandled exception), although its exit code was 0"
elif ! grep -qE '^\[  PASSED  \] [0-9]+ tests?\.' "$log"; then
  fault="the program ended before GoogleTest's summary"
elif grep -qF '[  FAILED  ]' "$log"; then
  fault="a test failed"
fi
if [ -n "$fault" ]; then
  echo "gtest-run.sh: $fault" >&2
  exit 1
fi
