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

# shellcheck source=trainer-drive.sh
. "$(dirname "$0")/trainer-drive.sh"
temp_folder
home=$temp
export HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data
write_settings "$XDG_CONFIG_HOME" '"Langwige"=dword:00000002' '"HiLevel"=dword:00000000' \
  '"Delay"=dword:00000001' '"Player"="Masha"'

setxkbmap -layout us
start_trainer "$trainer_program"
focus_window "$trainer" "Тримбола на английском*"
answer 1       # try again
answer 1       # the worked answer
key Return     # the continue button
answer 0       # right at once
sleep 1.5
xdotool type --delay 60 STOP
xdotool key Return
timeout 10 tail --pid="$trainer" -f /dev/null || { echo "the trainer did not end" >&2; exit 1; }
wait "$trainer"
trainer=

# The diary in the same slot, so that the clean-up stops it too.
start_trainer "$diary_program"
focus_window "$trainer" "Дневник — Masha*"
# Player, new player, remove a player, play as, period, open, open a class, the tab bar, the
# chart, the days table.
for _ in 1 2 3 4 5 6 7 8 9; do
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
stop_trainer
