#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real Trimbola.exe of the portable ZIP under Wine with the windows platform, typed at
# through the X server: the stored language sets the caption; a right answer, a second try, the
# worked answer and continue show in their colours; the settings dialog's Save writes the six
# values with their types into the prefix's registry; the next start reads them; the stop word
# ends the program with exit code 0. Also tells what the keyboard-layout switch did.
# Usage: e2e.sh WINDOW_PROBE PORTABLE_ZIP   (inside tests/e2e/xvfb.sh, WINEPREFIX set)
set -euo pipefail
probe=$1 zip=$2
: "${WINEPREFIX:?a throw-away Wine prefix}"
export WINEDEBUG=-all LC_ALL=C.UTF-8 # Wine takes the command line in the locale's encoding
key='HKCU\SOFTWARE\Vexmoor\Trimbola'

# shellcheck source=portable-drive.sh
. "$(dirname "$0")/portable-drive.sh"
client_height() { probe window "$1" 1 | awk '{ print $4 }'; }

lime=00FF00 purple=800080 red=FF0000

start() {
  wine "$folder/Trimbola.exe" &
  program=$!
  area=$(probe window "$1" 30) || fail "no window captioned '$1'"
  window=$(xdotool search --name "^$1\$" | tail -n1)
  xdotool windowfocus --sync "$window"
  echo "window '$1' at $area"
}

# Every result lies between 0 and the limit: with the limit 0, 0 is right and 1 is wrong.
wine reg delete "$key" /f >/dev/null 2>&1 || true
wine reg add "$key" /v Langwige /t REG_DWORD /d 2 /f >/dev/null
wine reg add "$key" /v HiLevel /t REG_DWORD /d 0 /f >/dev/null
wine reg add "$key" /v Delay /t REG_DWORD /d 1 /f >/dev/null

english="Тримбола на английском"
start "$english"
echo "keyboard layout of the window's thread: $(probe layout "$english")"
asking_height=$(client_height "$english")

answer 0
eventually shows "$english" $lime || fail "a right answer is not praised in lime"
eventually lacks "$english" $lime || fail "the praise stays after the pause"
answer 1
eventually shows "$english" $purple || fail "a first wrong answer does not ask for a second try"
answer 1
eventually shows "$english" $red || fail "a second wrong answer does not show the worked answer"
[ "$(client_height "$english")" -gt "$asking_height" ] || fail "no continue button below it"
xdotool key Return
eventually lacks "$english" $red || fail "continue does not take the worked answer away"
answer 0
eventually shows "$english" $lime || fail "continue does not lead to a question that is judged"
echo "ok: right, second try, worked answer, continue"

# The menu bar's first item opens the settings; the language choice has the focus: German is
# the item left of English, and the Save button comes before it in the tab order.
read -r left top _ < <(echo "$area")
xdotool mousemove $((left + 30)) $((top + 9)) click 1
dialog="Настройка программы"
probe window "$dialog" 10 >/dev/null || fail "the settings dialog did not open"
sleep 0.5 # until Wine has handed it the X input focus
xdotool key Left
xdotool key shift+Tab space
sleep 1
xdotool key Escape
eventually bash -c "! wine '$probe' window '$dialog' 0 >/dev/null" || fail "the dialog stays open"

stored=$(wine reg query "$key" | tr -d '\r')
echo "$stored"
for expected in "Langwige REG_DWORD 0x1" "CheckPrise REG_DWORD 0x0" "GoodAnswer REG_DWORD 0x14" \
                "Prise REG_SZ" "Delay REG_DWORD 0x1" "HiLevel REG_DWORD 0x1"; do
  # reg query prints: name, type, data, separated by runs of blanks.
  echo "$stored" | awk '{ $1 = $1; print }' | grep -qx "$expected" ||
    fail "Save did not store '$expected'"
done
answer stop
ends_with_zero
echo "ok: Save wrote the six values; the stop word ended the program with 0"

german="Тримбола на немецком"
start "$german"
echo "keyboard layout of the window's thread: $(probe layout "$german")"
answer halt
ends_with_zero
echo "ok: the next start read the stored language and ended on its stop word"

# What selecting the Russian layout does under Wine: the layout the window's thread reports, and
# what the keys of "стоп" on a Russian keyboard (c n j g on a US one) give with layouts us,ru.
# Reported, not judged: it is Wine's behaviour, not the trainer's.
wine reg add "$key" /v Langwige /t REG_DWORD /d 3 /f >/dev/null
setxkbmap -layout us,ru
russian="Тримбола на русском"
start "$russian"
echo "keyboard layout of the window's thread after selecting 00000419: $(probe layout "$russian")"
answer cnjg
sleep 1
if kill -0 "$program" 2>/dev/null; then
  echo "the keys of 'стоп' arrived as Latin letters: the trainer did not understand them"
  kill "$program"
  wait "$program" || true
  program=
else
  echo "the keys of 'стоп' arrived as Cyrillic: the trainer ended"
fi
setxkbmap -layout us
