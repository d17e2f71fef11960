#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real Trimbola.exe under Wine answers six questions typed through the X server, then the
# real TrimbolaDiary.exe's --export lists exactly those answers (the journal in the prefix's
# %LOCALAPPDATA%). Leaves the prefix's settings key and journal as it found them: absent.
# Usage: diary-export.sh WINDOW_PROBE TRIMBOLA_EXE TRIMBOLA_DIARY_EXE
#        (inside tests/e2e/xvfb.sh, WINEPREFIX set, WINEPATH naming Qt's DLLs)
set -euo pipefail
probe=$1 trainer_program=$2 diary=$3
: "${WINEPREFIX:?a throw-away Wine prefix}"
export WINEDEBUG=-all LC_ALL=C.UTF-8 # Wine takes the command line in the locale's encoding
# No TZ: the C runtime of a Windows program reads it and knows no zone names such as
# Asia/Kathmandu, so local times would be taken for UTC.
unset TZ
key='HKCU\SOFTWARE\Vexmoor\Trimbola'

folder=$(mktemp -d)
appdata=$(winepath -u "$(wine cmd /c echo %LOCALAPPDATA% | tr -d '\r')")
journal=$appdata/Vexmoor/Trimbola/journal.sqlite3
trainer=
forget() {
  wine reg delete "$key" /f >/dev/null 2>&1 || true
  rm -f "$journal" "$journal-wal" "$journal-shm"
}
cleanup() {
  if [ -n "$trainer" ] && kill -0 "$trainer" 2>/dev/null; then
    kill "$trainer" 2>/dev/null || true
  fi
  forget
  # Wine's desktop process holds this X server: end the session before the server goes.
  wineserver -k 2>/dev/null || true
  rm -rf "$folder"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# shellcheck source=../e2e/diary-round.sh
. "$(dirname "$0")/../e2e/diary-round.sh"

forget
wine reg add "$key" /v Langwige /t REG_DWORD /d 2 /f >/dev/null
wine reg add "$key" /v HiLevel /t REG_DWORD /d 0 /f >/dev/null
wine reg add "$key" /v Delay /t REG_DWORD /d 1 /f >/dev/null
wine reg add "$key" /v Player /t REG_SZ /d "Маша" /f >/dev/null

exported=$folder/answers.csv
csv=$(winepath -w "$exported")
rows() {
  wine "$diary" --export "$csv" "$@" || return 1
  tail -n +2 "$exported" | tr -d '\r'
}
answer() {
  xdotool type --delay 40 "$1"
  xdotool key Return
}

started=$(date +%s)
setxkbmap -layout us
english="Тримбола на английском"
wine "$trainer_program" &
trainer=$!
wine "$probe" window "$english" 30 >/dev/null || fail "no window captioned '$english'"
window=$(xdotool search --name "^$english\$" | tail -n1)
xdotool windowfocus --sync "$window"

play_round
check_export '[+-][0-9]{2}:[0-9]{2}' "$started"
