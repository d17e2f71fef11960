#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One question of the trainer's own voice, with no screen reader; meant to run under
# screen-reader/run-with-reader.sh with SCREEN_READER=none. English questions, "Speak" on and the
# given values; waits until the voice has said something (up to 20 s), then types the stop word.
# Qt's accessibility is left to ask the desktop whether a reader listens (none does). With
# STOP_TIME=FILE the wall-clock time of the stop word's Enter is written there (seconds).
# Usage: voice-question.sh TRIMBOLA [VALUE_LINE...]
set -euo pipefail
program=$1
shift
# shellcheck source=reader-drive.sh
. "$(dirname "$0")/reader-drive.sh"

setxkbmap -layout us
write_settings "$config" '"Langwige"=dword:00000002' '"HiLevel"=dword:00000000' \
  '"Speak"=dword:00000001' "$@"
start_trainer env -u QT_LINUX_ACCESSIBILITY_ALWAYS_ON -u QT_ACCESSIBILITY HOME="$config" \
  XDG_CONFIG_HOME="$config" "$program"
focus_main "Тримбола на английском"
for ((n = 0; n < 200; n++)); do
  [ -s "$READER_TRANSCRIPT" ] && break
  sleep 0.1
done
xdotool type --delay 60 stop
[ -n "${STOP_TIME:-}" ] && date +%s.%N >"$STOP_TIME"
xdotool key Return
for ((n = 0; n < 50; n++)); do
  kill -0 "$trainer" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$trainer" 2>/dev/null; then
  echo "FAIL: the stop word did not end the trainer" >&2
  exit 1
fi
wait "$trainer" || { echo "FAIL: the trainer did not end with 0" >&2; exit 1; }
trainer=
