#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The settings file against Wine's registry editor, both ways: values put in the registry with
# `reg add` and exported with `regedit /E` are read by the store; the store's save of that file,
# imported with `regedit /S` into an emptied key and exported again, gives back every value, type
# and character, and byte for byte the file the store wrote.
# Usage: regedit-roundtrip.sh SETTINGS_FILE_TOOL
set -euo pipefail
tool=$1

work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all LANG=C.UTF-8
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
wineboot -i >/dev/null 2>&1 || true
# The new prefix is complete only once every process wineboot started has ended.
wineserver -w

key='HKCU\Software\Vexmoor\Trimbola'
add() { wine reg add "$key" /v "$1" /t "$2" /d "$3" /f >/dev/null; }
add Langwige REG_DWORD 1
add CheckPrise REG_DWORD 0
add GoodAnswer REG_DWORD 5
add Prise REG_SZ 'C:\Program Files\Старый приз\old prize.exe'
add Delay REG_DWORD 4
add HiLevel REG_DWORD 10
add Extra REG_BINARY 0102abcdef00ff

fail() { echo "$*" >&2; exit 1; }
expect_show() { # FILE EXPECTED
  local shown
  shown=$("$tool" show "$1") || fail "the store could not read $1"
  [ "$shown" = "$2" ] || fail "$(printf 'the store read %s as\n%s\nexpected\n%s' "$1" "$shown" "$2")"
}

file=$work/config/Vexmoor/Trimbola.reg
mkdir -p "$(dirname "$file")"
wine regedit /E "$file" 'HKEY_CURRENT_USER\Software\Vexmoor\Trimbola'
expect_show "$file" 'Language=1
PrizeEnabled=0
PrizeGoal=5
PrizeProgram=C:\Program Files\Старый приз\old prize.exe
DelayMs=4000
HiLevel=10'

"$tool" save "$file"
wine reg delete "$key" /f >/dev/null
wine reg query "$key" >/dev/null 2>&1 && fail "the key was not emptied"
wine regedit /S "$file"
wine regedit /E "$work/again.reg" 'HKEY_CURRENT_USER\Software\Vexmoor\Trimbola'

expect_show "$work/again.reg" 'Language=3
PrizeEnabled=1
PrizeGoal=15
PrizeProgram=C:\Program Files\Приз\prize.exe
DelayMs=2000
HiLevel=30'
grep -q '"Extra"=hex:01,02,ab,cd,ef,00,ff' <(iconv -f UTF-16 -t UTF-8 "$work/again.reg") ||
  fail "the unknown binary value did not come back"
if ! cmp -s "$file" "$work/again.reg"; then
  diff <(iconv -f UTF-16 -t UTF-8 "$file" | cat -A) <(iconv -f UTF-16 -t UTF-8 "$work/again.reg" | cat -A) >&2 || true
  fail "the editor's export differs from the file the store wrote"
fi
echo "regedit round trip: every value, type and character equal"
