#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real trainer answers a few questions in a real X server, then the real diary's --export
# lists exactly those answers: the player, the language, the exercise, the typed text, the
# verdict, the local time with its offset. With the limit 0 every result is 0, so 0 is right
# and 1 is wrong whatever the question. The diary also reads while the trainer still records.
# Usage: diary-export.sh TRIMBOLA TRIMBOLA_DIARY   (run inside xvfb.sh)
set -euo pipefail
trainer_program=$1 diary=$2

# shellcheck source=trainer-drive.sh
. "$(dirname "$0")/trainer-drive.sh"
temp_folder
folder=$temp
# shellcheck source=diary-round.sh
. "$(dirname "$0")/diary-round.sh"

# Kathmandu is 5:45 east of UTC all year: an offset no default would give by chance.
export TZ=Asia/Kathmandu XDG_CONFIG_HOME=$folder/config XDG_DATA_HOME=$folder/data
write_settings "$XDG_CONFIG_HOME" '"Langwige"=dword:00000002' '"Delay"=dword:00000001' \
  '"HiLevel"=dword:00000000' '"Player"="Маша"'

exported=$folder/answers.csv
rows() {
  "$diary" --export "$exported" "$@" || return 1
  tail -n +2 "$exported" | tr -d '\r'
}
answer() {
  xdotool type --delay 30 "$1"
  xdotool key Return
}

started=$(date +%s)
setxkbmap -layout us # xdotool types only Latin text reliably
QT_QPA_PLATFORM=xcb "$trainer_program" &
trainer=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$trainer" --name . | tail -n1)
xdotool windowfocus --sync "$window"

play_round
check_export '\+05:45' "$started"
