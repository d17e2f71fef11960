#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The trainer answers two questions into a journal of its own, then the diary opens on that
# journal and its "Что знает" tab is walked with the keyboard: the addition grid's first cells,
# then the subtraction grid's second row (a move to another row is read as the whole row). Meant to run under screen-reader/run-with-reader.sh. English
# questions with the upper limit 0, so every result is 0 and every other fact lies above it.
# Usage: diary-facts-play.sh TRIMBOLA TRIMBOLA_DIARY
set -euo pipefail
trainer_program=$1 diary_program=$2

# shellcheck source=trainer-drive.sh
. "$(dirname "$0")/trainer-drive.sh"
temp_folder
export HOME=$temp XDG_CONFIG_HOME=$temp/config XDG_DATA_HOME=$temp/data
write_settings "$XDG_CONFIG_HOME" '"Langwige"=dword:00000002' '"HiLevel"=dword:00000000' \
  '"Delay"=dword:00000001' '"Player"="Masha"'

setxkbmap -layout us
start_trainer "$trainer_program"
focus_window "$trainer" "Тримбола на английском*"
answer 0 # right at once
sleep 1.5
answer 0
sleep 1.5
xdotool type --delay 60 STOP
xdotool key Return
timeout 10 tail --pid="$trainer" -f /dev/null || fail "the trainer did not end"
wait "$trainer"
trainer=

start_trainer "$diary_program"
focus_window "$trainer" "Дневник — Masha*"
# Player, new player, remove a player, play as, period, open, open a class, the tab bar.
for _ in 1 2 3 4 5 6 7; do
  key Tab
done
key Right # the missed exercises
key Right # what the player knows
# The language, the quick limit, the chart, the addition grid.
for _ in 1 2 3 4; do
  key Tab
done
key Right # 0 + 1, above the limit
key Left  # 0 + 0, asked or not
key Tab   # the subtraction grid
key Down  # the row of 1 − 0 and 1 − 1
key ctrl+q 2>/dev/null || true
stop_trainer
