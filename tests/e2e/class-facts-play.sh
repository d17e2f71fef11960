#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The trainer answers a question wrong, then right, and leaves its snapshot in a class folder;
# then the diary opens that folder's class view and its map of facts is walked with the
# keyboard: the children's list, the addition grid's first cells, the hardest facts. Meant to
# run under screen-reader/run-with-reader.sh. English questions with the upper limit 0, so
# every result is 0.
# Usage: class-facts-play.sh TRIMBOLA TRIMBOLA_DIARY
set -euo pipefail
trainer_program=$1 diary_program=$2

# shellcheck source=trainer-drive.sh
. "$(dirname "$0")/trainer-drive.sh"
temp_folder
export HOME=$temp XDG_CONFIG_HOME=$temp/config XDG_DATA_HOME=$temp/data
class=$temp/class
mkdir -p "$class"
write_settings "$XDG_CONFIG_HOME" '"Langwige"=dword:00000002' '"HiLevel"=dword:00000000' \
  '"Delay"=dword:00000001' '"Player"="Masha"' "\"ClassFolder\"=\"$class\""

setxkbmap -layout us
start_trainer "$trainer_program"
focus_window "$trainer" "Тримбола на английском*"
answer 1 # try again
answer 0 # right
sleep 1.5
xdotool type --delay 60 STOP
xdotool key Return
timeout 10 tail --pid="$trainer" -f /dev/null || fail "the trainer did not end"
wait "$trainer"
trainer=
compgen -G "$class/*.trimbola.sqlite3" >/dev/null || fail "no snapshot in the class folder"

start_trainer "$diary_program" --class "$class"
focus_window "$trainer" "Класс — class*"
# The other folder's button, the children's list.
for _ in 1 2; do
  key Tab
done
key Right # the child's row
# The only child's tabs, chart and days, the map's tabs, the addition grid.
for _ in 1 2 3 4 5; do
  key Tab
done
key Right # 0 + 1
key Left  # 0 + 0
key Tab   # the hardest facts
key ctrl+q 2>/dev/null || true
stop_trainer
