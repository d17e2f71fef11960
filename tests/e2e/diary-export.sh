#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real trainer answers a few questions in a real X server, then the real diary's --export
# lists exactly those answers: the player, the language, the exercise, the typed text, the
# verdict, the local time with its offset. With the limit 0 every result is 0, so 0 is right
# and 1 is wrong whatever the question. The diary also reads while the trainer still records.
# Usage: diary-export.sh TRIMBOLA TRIMBOLA_DIARY   (run inside xvfb.sh)
set -euo pipefail
trainer_program=$1 diary=$2

folder=$(mktemp -d)
trainer=
cleanup() {
  if [ -n "$trainer" ] && kill -0 "$trainer" 2>/dev/null; then
    kill "$trainer" 2>/dev/null || true
  fi
  rm -rf "$folder"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Kathmandu is 5:45 east of UTC all year: an offset no default would give by chance.
export TZ=Asia/Kathmandu XDG_CONFIG_HOME=$folder/config XDG_DATA_HOME=$folder/data
mkdir -p "$XDG_CONFIG_HOME/Vexmoor"
printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
  '[HKEY_CURRENT_USER\SOFTWARE\Vexmoor\Trimbola]' '"Langwige"=dword:00000002' \
  '"Delay"=dword:00000001' '"HiLevel"=dword:00000000' '"Player"="Маша"' \
  >"$XDG_CONFIG_HOME/Vexmoor/Trimbola.reg"

# The exported rows without the byte-order mark, the header and the line ends.
rows() {
  "$diary" --export "$folder/answers.csv" "$@" || return 1
  tail -n +2 "$folder/answers.csv" | tr -d '\r'
}
# Waits up to ten seconds until the journal holds this many answers.
wait_rows() {
  for _ in $(seq 100); do
    [ "$(rows 2>/dev/null | wc -l)" -eq "$1" ] && return 0
    sleep 0.1
  done
  fail "the journal does not hold $1 answers; the diary lists: $(rows 2>&1)"
}
answer() {
  xdotool type --delay 30 "$1"
  xdotool key Return
}

setxkbmap -layout us # xdotool types only Latin text reliably
QT_QPA_PLATFORM=xcb "$trainer_program" &
trainer=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$trainer" --name . | tail -n1)
xdotool windowfocus --sync "$window"

answer 12x # not understood
answer 0   # right at the first try
wait_rows 2
echo "ok: the diary lists the answers while the trainer records"
answer 1   # try again
answer 0   # right at the second try
answer 1
answer 1   # the worked answer
xdotool key Return # continue
answer stop
timeout 20 tail --pid="$trainer" -f /dev/null || fail "the trainer did not end on the stop word"
wait "$trainer" || fail "the trainer ended with exit code $?"
trainer=

[ "$(head -c 3 "$folder/answers.csv" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
  fail "the file does not start with the byte-order mark"
listed=$(rows)
echo "$listed"
expected=$'Маша;Английский;12X;Не понял\nМаша;Английский;0;Правильно\nМаша;Английский;1;Попробуй еще раз\nМаша;Английский;0;Правильно\nМаша;Английский;1;Попробуй еще раз\nМаша;Английский;1;НЕправильно'
[ "$(cut -d';' -f2,3,5,6 <<<"$listed")" = "$expected" ] || fail "the export lists other answers"
today=$(date +%Y-%m-%d)
while IFS=';' read -r time _ _ exercise _ _ seconds; do
  [[ $time =~ ^${today}T[0-9]{2}:[0-9]{2}:[0-9]{2}\+05:45$ ]] || fail "time '$time'"
  # Every result is 0: n - n, or 0 + 0.
  [[ $exercise =~ ^([0-9]+)\ -\ ([0-9]+)$ && ${BASH_REMATCH[1]} == "${BASH_REMATCH[2]}" ]] ||
    [ "$exercise" = "0 + 0" ] || fail "exercise '$exercise'"
  [[ $seconds =~ ^[0-9]+,[0-9]$ ]] || fail "seconds '$seconds'"
done <<<"$listed"
# The tries at one question name the same exercise.
exercises=$(cut -d';' -f4 <<<"$listed")
for pair in 1,2 3,4 5,6; do
  [ "$(sed -n "${pair%,*}p" <<<"$exercises")" = "$(sed -n "${pair#*,}p" <<<"$exercises")" ] ||
    fail "rows $pair are tries at different exercises"
done
[ "$(rows --player Маша)" = "$listed" ] || fail "--player Маша lists other answers"
[ -z "$(rows --player Петя)" ] || fail "--player Петя lists answers"
echo "ok: the diary's export lists exactly the six answers typed"
