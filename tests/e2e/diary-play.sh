#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The trainer answers a few questions into a journal of its own, then the diary opens on that
# journal and is walked with the keyboard: the days table, then the missed exercises. Meant to
# run under screen-reader/run-with-reader.sh, which hears what the reader says of it. English
# questions with the upper limit 0, so every result is 0: "1", "1" reveals the worked answer,
# Enter goes on, "0" is right.
# Usage: diary-play.sh TRIMBOLA TRIMBOLA_DIARY
set -euo pipefail
trainer_program=$1 diary_program=$2

home=$(mktemp -d)
program=
cleanup() {
  if [ -n "$program" ] && kill -0 "$program" 2>/dev/null; then
    kill "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
  fi
  rm -rf "$home"
}
trap cleanup EXIT
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data

mkdir -p "$XDG_CONFIG_HOME/Vexmoor"
printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
  '[HKEY_CURRENT_USER\SOFTWARE\Vexmoor\Trimbola]' \
  '"Langwige"=dword:00000002' '"HiLevel"=dword:00000000' '"Delay"=dword:00000001' \
  '"Player"="Masha"' >"$XDG_CONFIG_HOME/Vexmoor/Trimbola.reg"

settle() {
  local last=-1 size quiet=0 n
  sleep 0.2
  for ((n = 0; n < 80 && quiet < 10; n++)); do
    size=$(stat -c %s "${READER_TRANSCRIPT:-/dev/null}" 2>/dev/null || echo 0)
    if [ "$size" = "$last" ]; then quiet=$((quiet + 1)); else quiet=0 last=$size; fi
    sleep 0.05
  done
}
key() { xdotool key "$@"; settle; }
answer() { xdotool type --delay 60 "$1"; key Return; }

# The program's window whose caption starts so; there is no window manager to give it focus.
focus() {
  local id window=
  for ((n = 0; n < 150; n++)); do
    for id in $(xdotool search --onlyvisible --pid "$program" '' 2>/dev/null); do
      case "$(xdotool getwindowname "$id" 2>/dev/null)" in "$1"*) window=$id ;; esac
    done
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "no window \"$1\"" >&2; exit 1; }
  xdotool windowfocus --sync "$window"
  settle
}

setxkbmap -layout us
"$trainer_program" &
program=$!
focus "Тримбола на английском"
answer 1       # try again
answer 1       # the worked answer
key Return     # the continue button
answer 0       # right at once
sleep 1.5
xdotool type --delay 60 STOP
xdotool key Return
timeout 10 tail --pid="$program" -f /dev/null || { echo "the trainer did not end" >&2; exit 1; }
wait "$program"
program=

"$diary_program" &
program=$!
focus "Дневник — Masha"
# Player, new player, play as, period, open, open a class, the tab bar, the chart, the days
# table.
for _ in 1 2 3 4 5 6 7 8; do
  key Tab
done
key Right      # today's answers
key Right      # right at the first try
key shift+Tab  # the chart
key shift+Tab  # the tab bar
key Right      # the missed exercises
key Tab
key Right      # the exercise
key Right      # how often asked
key ctrl+q 2>/dev/null || true
kill "$program"
wait "$program" 2>/dev/null || true
program=
