#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real Trimbola.exe under Wine answers six questions typed through the X server, then the
# real TrimbolaDiary.exe's --export lists exactly those answers (the journal in the prefix's
# %APPDATA%). Leaves the prefix's settings key and journal as it found them: absent.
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
appdata=$(winepath -u "$(wine cmd /c echo %APPDATA% | tr -d '\r')")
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

forget
wine reg add "$key" /v Langwige /t REG_DWORD /d 2 /f >/dev/null
wine reg add "$key" /v HiLevel /t REG_DWORD /d 0 /f >/dev/null
wine reg add "$key" /v Delay /t REG_DWORD /d 1 /f >/dev/null
wine reg add "$key" /v Player /t REG_SZ /d "Маша" /f >/dev/null

csv=$(winepath -w "$folder/answers.csv")
rows() {
  wine "$diary" --export "$csv" "$@" || return 1
  tail -n +2 "$folder/answers.csv" | tr -d '\r'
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

answer 12x
answer 0
for _ in $(seq 100); do
  [ "$(rows 2>/dev/null | wc -l)" -eq 2 ] && break
  sleep 0.1
done
[ "$(rows | wc -l)" -eq 2 ] || fail "the diary does not list the first two answers: $(rows 2>&1)"
echo "ok: the diary lists the answers while the trainer records"
answer 1
answer 0
answer 1
answer 1
xdotool key Return
answer stop
timeout 20 tail --pid="$trainer" -f /dev/null || fail "the trainer did not end on the stop word"
wait "$trainer" || fail "the trainer ended with exit code $?"
trainer=

rows >/dev/null
"$(dirname "$0")/../e2e/diary-rows.sh" "$folder/answers.csv" '[+-][0-9]{2}:[0-9]{2}' "$started"
listed=$(rows)
[ "$(rows --player Маша)" = "$listed" ] || fail "--player Маша lists other answers"
[ -z "$(rows --player Петя)" ] || fail "--player Петя lists answers"
echo "ok: the diary's export lists exactly the six answers typed"
