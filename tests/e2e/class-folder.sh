#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A class folder filled by real trainer runs on three pretended computers (each in a UTS
# namespace of its own, with its own host name, journal and settings, the one class folder
# shared), a snapshot copied beside the others once more, then the real diary's export of the
# folder: the player of two computers merged, the copy counted once, each answer with its
# computer, and the folder's files unchanged. Needs root for unshare; skipped (77) otherwise.
# Usage: class-folder.sh TRIMBOLA TRIMBOLA_DIARY   (run inside xvfb.sh)
set -euo pipefail
trainer_program=$1 diary=$2

if [ "$(id -u)" -ne 0 ] || ! unshare --uts true 2>/dev/null; then
  echo "SKIP: pretending to be other computers needs root (unshare --uts)"
  exit 77
fi

# shellcheck source=trainer-drive.sh
. "$(dirname "$0")/trainer-drive.sh"
temp_folder
folder=$temp
class=$folder/класс
mkdir -p "$class"
answer() {
  xdotool type --delay 30 "$1"
  xdotool key Return
}

# Usage: play COMPUTER PLAYER — "try again", then right, then the stop word, with the limit 0.
play() {
  local computer=$1 player=$2 home=$folder/$1 window
  write_settings "$home/config" '"Langwige"=dword:00000002' '"Delay"=dword:00000001' \
    '"HiLevel"=dword:00000000' "\"Player\"=\"$player\"" "\"ClassFolder\"=\"$class\""
  # unshare and the shell each run the next program in their own process: $! is the trainer.
  XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data QT_QPA_PLATFORM=xcb \
    unshare --uts sh -c 'hostname "$0" && exec "$1"' "$computer" "$trainer_program" &
  trainer=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$trainer" --name . | tail -n1)
  xdotool windowfocus --sync "$window"
  answer 1
  answer 0
  answer stop
  timeout 20 tail --pid="$trainer" -f /dev/null || fail "the trainer on $computer did not end"
  wait "$trainer" || fail "the trainer on $computer ended with exit code $?"
  trainer=
  compgen -G "$class/$computer-*.trimbola.sqlite3" >/dev/null ||
    fail "no snapshot of $computer in the class folder: $(ls -A "$class")"
}

setxkbmap -layout us
play KLASS1 Маша
play KLASS2 Маша
play KLASS3 Петя
cp "$class"/KLASS1-*.trimbola.sqlite3 "$class/копия с флешки.sqlite3"
ls -A "$class"
before=$(cd "$class" && sha256sum -- * | sort)

exported=$folder/класс.csv
rows() {
  "$diary" --export "$exported" --class "$class" "$@" || fail "the export failed"
  tail -n +2 "$exported" | tr -d '\r'
}
[ "$(head -n1 "$(rows >/dev/null; echo "$exported")" | tail -c +4)" = \
  $'Время;Игрок;Язык;Пример;Ответ;Итог;Секунд;Компьютер\r' ] || fail "the header row"
all=$(rows)
echo "$all"
[ "$(cut -d';' -f2,5,8 <<<"$all")" = $'Маша;1;KLASS1\nМаша;0;KLASS1\nМаша;1;KLASS2\nМаша;0;KLASS2\nПетя;1;KLASS3\nПетя;0;KLASS3' ] ||
  fail "the class's answers are not each once, in order, with their computers"
[ "$(rows --player Маша | cut -d';' -f8 | sort -u | tr '\n' ' ')" = "KLASS1 KLASS2 " ] ||
  fail "Маша's answers of both computers are not one child's"
[ "$(cd "$class" && sha256sum -- * | sort)" = "$before" ] || fail "the folder's files changed"
echo "ok: the class folder of three computers, read whole and left as it was"
