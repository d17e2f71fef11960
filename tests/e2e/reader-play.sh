#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One round of the trainer as a blind child plays it, then the settings dialog walked through
# with Tab; meant to run under screen-reader/run-with-reader.sh. English questions with the
# upper limit 0, so every result is 0: "1" is wrong, "1" again reveals the worked answer, Enter
# presses the continue button, "0" is right. Then F10 and Enter open the settings dialog, Tab
# visits each field, Escape closes it, and the stop word ends the program.
# Usage: reader-play.sh TRIMBOLA
set -euo pipefail
program=$1
caption="Тримбола на английском"

config=$(mktemp -d)
trainer=
cleanup() {
  if [ -n "$trainer" ] && kill -0 "$trainer" 2>/dev/null; then
    kill "$trainer" 2>/dev/null || true
    wait "$trainer" 2>/dev/null || true
  fi
  rm -rf "$config"
}
trap cleanup EXIT

# The prize is switched on, so that its two fields are reachable with Tab.
mkdir -p "$config/Vexmoor"
printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
  '[HKEY_CURRENT_USER\SOFTWARE\Vexmoor\Trimbola]' \
  '"Langwige"=dword:00000002' '"HiLevel"=dword:00000000' '"Delay"=dword:00000001' \
  '"CheckPrise"=dword:00000001' '"GoodAnswer"=dword:00000063' >"$config/Vexmoor/Trimbola.reg"

# Waits until the reader has said nothing new for 0.5 s (at most 4 s), so that each step
# starts from the same point.
settle() {
  local last=-1 size quiet=0 n
  sleep 0.2
  for ((n = 0; n < 80 && quiet < 10; n++)); do
    size=$(stat -c %s "$READER_TRANSCRIPT" 2>/dev/null || echo 0)
    if [ "$size" = "$last" ]; then quiet=$((quiet + 1)); else quiet=0 last=$size; fi
    sleep 0.05
  done
}
key() { xdotool key "$@"; settle; }
answer() { xdotool type --delay 60 "$1"; key Return; }

# There is no window manager: the main window gets the keyboard again after each dialog.
focus_main() {
  local id
  main=
  for ((n = 0; n < 100; n++)); do
    for id in $(xdotool search --onlyvisible --pid "$trainer" '' 2>/dev/null); do
      [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$caption" ] && main=$id
    done
    [ -n "$main" ] && break
    sleep 0.1
  done
  [ -n "$main" ] || { echo "no window \"$caption\"" >&2; exit 1; }
  xdotool windowfocus --sync "$main"
  settle
}

setxkbmap -layout us
HOME=$config XDG_CONFIG_HOME=$config "$program" &
trainer=$!
focus_main

answer 1       # wrong: asked to try again
answer 1       # wrong again: the worked answer, the continue button takes the focus
key Return     # the continue button: a new question
answer 0       # right: praise, then after the pause the next question
sleep 1.5
settle

key F10        # the first menu item is highlighted
key Return     # the settings dialog, the language item has the focus
for _ in 1 2 3 4 5 6 7; do
  key Tab      # check box, prize count, program, browse button, limit, pause, OK
done
key Escape
focus_main

xdotool type --delay 60 STOP
xdotool key Return
if ! timeout 10 tail --pid="$trainer" -f /dev/null; then
  echo "the trainer did not end on the stop word" >&2
  exit 1
fi
wait "$trainer"
trainer=
