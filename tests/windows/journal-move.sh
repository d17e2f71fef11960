#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real Trimbola.exe under Wine moves a journal an earlier version kept in the roaming
# %APPDATA% into %LOCALAPPDATA%: killed at random moments of its first starts, the journal's
# answers are all in one of the two places each time; once a start is through, all of them are
# in the local one, the old file kept beside itself, and a later start moves nothing.
# Usage: journal-move.sh TRIMBOLA_EXE MAKE_JOURNAL_EXE [KILLS]
#        (WINEPREFIX set, WINEPATH naming Qt's DLLs)
set -euo pipefail
trainer_program=$1 make_journal=$2 kills=${3:-8}
: "${WINEPREFIX:?a throw-away Wine prefix}"
export WINEDEBUG=-all
key='HKCU\SOFTWARE\Vexmoor\Trimbola'
roaming=$(winepath -u "$(wine cmd /c echo %APPDATA% | tr -d '\r')")/Vexmoor/Trimbola
local=$(winepath -u "$(wine cmd /c echo %LOCALAPPDATA% | tr -d '\r')")/Vexmoor/Trimbola
trainer=
forget() {
  wine reg delete "$key" /f >/dev/null 2>&1 || true
  rm -rf "$roaming" "$local"
}
stop() {
  if [ -n "$trainer" ] && kill -0 "$trainer" 2>/dev/null; then
    kill -9 "$trainer" 2>/dev/null || true
    wait "$trainer" 2>/dev/null || true
  fi
  trainer=
}
original=
cleanup() {
  stop
  forget
  [ -z "$original" ] || rm -rf "$(dirname "$original")"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
answers() { # the answers of a journal, or nothing when it is none whole
  python3 -c 'import sys, sqlite3
c = sqlite3.connect("file:" + sys.argv[1] + "?mode=ro", uri=True)
assert c.execute("PRAGMA integrity_check").fetchone()[0] == "ok"
print(c.execute("SELECT count(*) FROM answers").fetchone()[0])' "$1" 2>/dev/null || true
}

forget
wine reg add "$key" /v Delay /t REG_DWORD /d 0 /f >/dev/null
mkdir -p "$roaming"
original=$(mktemp -d)/journal.sqlite3
wine "$make_journal" "$(winepath -w "$original")" 200000 >/dev/null
total=$(answers "$original")
[ "$total" = 200000 ] || fail "the old journal holds $total answers"
restore() { # the journal where the earlier version left it, nothing in the new place
  rm -rf "$local" "$roaming"
  mkdir -p "$roaming"
  cp "$original" "$roaming/journal.sqlite3"
}
now_ms() { date +%s%3N; }

# How long a start takes to have moved it, so that the kills fall before and into the move.
restore
began=$(now_ms)
wine "$trainer_program" -platform offscreen &
trainer=$!
for _ in $(seq 200); do
  ls "$roaming"/journal.moved-*.sqlite3 >/dev/null 2>&1 && break
  sleep 0.05
done
took=$(($(now_ms) - began))
stop

cut=0 # kills that left a copy unfinished
moved_by_then=0
for ((kill = 0; kill < kills; kill++)); do
  restore
  wine "$trainer_program" -platform offscreen &
  trainer=$!
  sleep "$(awk -v ms=$((RANDOM % (took + 1))) 'BEGIN { printf "%.3f", ms / 1000 }')"
  stop
  in_roaming=$( [ -f "$roaming/journal.sqlite3" ] && answers "$roaming/journal.sqlite3" || echo 0)
  in_local=$( [ -f "$local/journal.sqlite3" ] && answers "$local/journal.sqlite3" || echo 0)
  if [ "${in_roaming:-0}" != "$total" ] && [ "${in_local:-0}" -lt "$total" ]; then
    fail "after kill $kill: $in_roaming answers in the roaming place, $in_local in the local one"
  fi
  if [ -e "$local/journal.sqlite3.moving" ]; then cut=$((cut + 1)); fi
  if [ -f "$local/journal.sqlite3" ]; then moved_by_then=$((moved_by_then + 1)); fi
done
echo "a start moved it in $took ms; $cut of $kills kills cut the copy short, after $moved_by_then it was in its new place"

wine "$trainer_program" -platform offscreen &
trainer=$!
for _ in $(seq 100); do
  ls "$roaming"/journal.moved-*.sqlite3 >/dev/null 2>&1 && break
  sleep 0.2
done
sleep 1
stop
moved=("$roaming"/journal.moved-*.sqlite3)
[ -f "${moved[0]}" ] || fail "the old journal was not kept under a new name"
[ "${#moved[@]}" = 1 ] || fail "the old journal was moved more than once: ${moved[*]}"
[ "$(answers "${moved[0]}")" = "$total" ] || fail "the kept old journal changed"
[ ! -e "$roaming/journal.sqlite3" ] || fail "the old place still holds a journal"
[ "$(answers "$local/journal.sqlite3")" = "$total" ] || fail "the local journal lacks answers"
[ ! -e "$local/journal.sqlite3.moving" ] || fail "a temporary copy was left in $local"

wine "$trainer_program" -platform offscreen &
trainer=$!
sleep 2
stop
moved=("$roaming"/journal.moved-*.sqlite3)
[ "${#moved[@]}" = 1 ] || fail "a second start moved again"
[ "$(answers "$local/journal.sqlite3")" = "$total" ] || fail "the second start lost answers"
echo "ok: $kills kills during the move lost nothing; the journal moved once, the old file kept"
