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
# shellcheck source=reader-drive.sh
. "$(dirname "$0")/reader-drive.sh"

# The prize is switched on, so that its two fields are reachable with Tab.
write_settings "$config" '"Langwige"=dword:00000002' '"HiLevel"=dword:00000000' '"Delay"=dword:00000001' \
  '"CheckPrise"=dword:00000001' '"GoodAnswer"=dword:00000063'

setxkbmap -layout us
start_reader_trainer "$program"
focus_main "$caption"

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
focus_main "$caption"

xdotool type --delay 60 STOP
# Enter is let go only once the trainer has ended: Qt's accessibility bridge keeps each key event
# until the reader has seen it, and one still kept when the program ends is never freed.
xdotool keydown Return
ended=0
timeout 10 tail --pid="$trainer" -f /dev/null && ended=1
xdotool keyup Return
if ((!ended)); then
  echo "the trainer did not end on the stop word" >&2
  exit 1
fi
wait "$trainer"
trainer=
