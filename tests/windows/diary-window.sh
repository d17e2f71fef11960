#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The diary of the portable ZIP under Wine: opened before the trainer ever ran, it has no bars
# to draw; the real Trimbola.exe then answers a few questions, and the diary opened again shows
# them as the bar of today in its chart. With the limit 0, 0 is right and 1 is wrong.
# Usage: diary-window.sh WINDOW_PROBE PORTABLE_ZIP   (inside tests/e2e/xvfb.sh, WINEPREFIX set)
set -euo pipefail
probe=$1 zip=$2
: "${WINEPREFIX:?a throw-away Wine prefix}"
export WINEDEBUG=-all LC_ALL=C.UTF-8
key='HKCU\SOFTWARE\Vexmoor\Trimbola'
diary_title="Дневник — Masha"
bar=4A90E2 # DayChart::BarColor

# shellcheck source=portable-drive.sh
. "$(dirname "$0")/portable-drive.sh"
# The answers here leave the trainer a moment before the next keys.
answer() {
  xdotool type --delay 40 "$1"
  xdotool key Return
  sleep 0.3
}
# Opens the diary, waits until it has painted, tells how many pixels its bars take, closes it.
bar_pixels() {
  local count
  wine "$folder/TrimbolaDiary.exe" &
  program=$!
  probe window "$diary_title" 30 >/dev/null || fail "no diary window '$diary_title'"
  sleep 1
  count=$(probe count "$diary_title" "$bar" | awk '{ print $2 }')
  kill "$program"
  wait "$program" 2>/dev/null || true
  program=
  echo "$count"
}

wine reg delete "$key" /f >/dev/null 2>&1 || true
for value in "Langwige REG_DWORD 2" "HiLevel REG_DWORD 0" "Delay REG_DWORD 1" \
             "Player REG_SZ Masha"; do
  read -r name type data <<<"$value"
  wine reg add "$key" /v "$name" /t "$type" /d "$data" /f >/dev/null
done

before=$(bar_pixels)
echo "before the trainer ran: $before pixels of bars"

wine "$folder/Trimbola.exe" &
program=$!
caption="Тримбола на английском"
probe window "$caption" 30 >/dev/null || fail "no trainer window"
xdotool windowfocus --sync "$(xdotool search --name "^$caption\$" | tail -n1)"
answer 1      # try again
answer 1      # the worked answer
xdotool key Return
sleep 0.3
answer 0      # right at once
sleep 1.5
answer stop
timeout 20 tail --pid="$program" -f /dev/null || fail "the trainer did not end on the stop word"
wait "$program" || true
program=

after=$(bar_pixels)
echo "after two answers: $after pixels of bars"
[ "$after" -gt $((before + 300)) ] || fail "the diary shows no bar for the trainer's answers"
echo "ok: the diary's window shows the answers the trainer recorded"
