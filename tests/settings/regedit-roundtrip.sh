#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The settings file against Wine's registry editor, both ways: values put in the registry with
# `reg add` and exported with `regedit /E` are read by the store; the store's save of that file,
# imported with `regedit /S` into an emptied key and exported again, gives back every value, type
# and character, and byte for byte the file the store wrote. Then files written by hand (comments
# after values, deletions, the older ANSI format, bytes of the ANSI code page in a UTF-8 file):
# the editor's import and the store read each the same, before and after the store's save, and the
# save keeps every other line's characters.
# Wine reads a file without byte-order mark in the ANSI code page of its locale: it runs under a
# Russian one, generated here, so that this is Windows-1251 as for the program's users.
# Usage: regedit-roundtrip.sh SETTINGS_FILE_TOOL
set -euo pipefail
tool=$1

work=$(mktemp -d)
mkdir "$work/locale"
localedef -i ru_RU -f UTF-8 "$work/locale/ru_RU.UTF-8"
export LOCPATH=$work/locale LANG=ru_RU.UTF-8
export WINEPREFIX=$work/prefix WINEDEBUG=-all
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

# What the editor imports from a file, as the store reads the editor's export of it.
editor_reads() { # FILE
  wine reg delete "$key" /f >/dev/null 2>&1 || true
  wine regedit /S "$1"
  rm -f "$work/export.reg"
  wine regedit /E "$work/export.reg" 'HKEY_CURRENT_USER\Software\Vexmoor\Trimbola' >/dev/null 2>&1 || true
  if [ -f "$work/export.reg" ]; then "$tool" show "$work/export.reg"; else "$tool" show /dev/null; fi
}
# Both readings of a file agree; then the store saves it, and both readings of that agree too and
# give the saved values. Every line of the file that sets none of the six values comes back in
# the saved file with the same characters, in its own code page (the store writes UTF-16 for a
# file it did not read in the ANSI code page).
check_shape() { # NAME EXPECTED-BEFORE
  local name=$1 file=$work/hand/$1.reg mine theirs
  mine=$("$tool" show "$file") || fail "$name: the store could not read it"
  theirs=$(editor_reads "$file")
  [ "$mine" = "$theirs" ] || fail "$(printf '%s: the store read\n%s\nthe editor\n%s' "$name" "$mine" "$theirs")"
  [ "$mine" = "$2" ] || fail "$(printf '%s: read as\n%s\nexpected\n%s' "$name" "$mine" "$2")"
  cp "$file" "$work/hand/$name.saved"
  "$tool" save "$work/hand/$name.saved"
  expect_show "$work/hand/$name.saved" "$first_set"
  [ "$(editor_reads "$work/hand/$name.saved")" = "$first_set" ] ||
    fail "$name: the editor's import of the saved file lost values"
  local saved=$work/hand/$name.saved.ansi
  if [ "$(head -c 2 "$work/hand/$name.saved" | od -An -tx1 | tr -d ' ')" = fffe ]; then
    iconv -f UTF-16 -t CP1251 "$work/hand/$name.saved" >"$saved" || fail "$name: saved out of the code page"
  else
    cp "$work/hand/$name.saved" "$saved"
  fi
  local line
  while IFS= read -r line; do
    line=${line%$'\r'}
    case $line in '"Langwige"='* | '"CheckPrise"='* | '"GoodAnswer"='* | '"Prise"='* | '"Delay"='* | '"HiLevel"='*) continue ;; esac
    tr -d '\r' <"$saved" | grep -qxF -- "$line" || fail "$name: the saved file lost the line: $line"
  done <"$file"
}
first_set='Language=3
PrizeEnabled=1
PrizeGoal=15
PrizeProgram=C:\Program Files\Приз\prize.exe
DelayMs=2000
HiLevel=30'
mkdir "$work/hand"
head5='Windows Registry Editor Version 5.00\r\n\r\n'
trimbola='[HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]'

# Comments after values and keys; a UTF-8 file whose comments an editor wrote in Windows-1251.
# (The editor reads all of such a file in the code page, the store its UTF-8 as UTF-8: values
# here are ASCII.)
printf "$head5$trimbola ; \xed\xe0\xf1\xf2\xf0\xee\xe9\xea\xe8\r\n"'"Langwige"=dword:00000002 ; English\r\n"CheckPrise"=dword:1;on\r\n"GoodAnswer"=hex(4):05,00,00,00 ; five\r\n"Blob"=hex:05,00,\\ ; two\r\n  00,00 ; more\r\n"Prise"="C:\\\\Games\\\\prize;1.exe" ; \xef\xf0\xe8\xe7\r\n"Delay"=dword:3\t; tab\r\n"HiLevel"=dword:0000001e ;\r\n' >"$work/hand/comments.reg"
check_shape comments 'Language=2
PrizeEnabled=1
PrizeGoal=5
PrizeProgram=C:\Games\prize;1.exe
DelayMs=3000
HiLevel=30'

# Values and keys deleted by later lines; the saved values must come after them.
printf "$head5$trimbola\r\n"'"Langwige"=dword:00000002\r\n"Delay"=dword:00000007\r\n"HiLevel"=dword:00000011\r\n"Delay"=-\r\n"HiLevel"=- ; gone\r\n\r\n[-HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola\\Sub]\r\n' >"$work/hand/values-deleted.reg"
check_shape values-deleted 'Language=2
PrizeEnabled=0
PrizeGoal=20
PrizeProgram=
DelayMs=1000
HiLevel=20'
printf "$head5$trimbola\r\n"'"Langwige"=dword:00000002\r\n"Prise"="old"\r\n\r\n[-HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor]\r\n"Delay"=dword:00000005\r\n\r\n'"$trimbola\r\n"'"HiLevel"=dword:0000000f\r\n' >"$work/hand/key-deleted.reg"
check_shape key-deleted 'Language=1
PrizeEnabled=0
PrizeGoal=20
PrizeProgram=
DelayMs=1000
HiLevel=15'
printf "$head5$trimbola\r\n"'"Langwige"=dword:00000002\r\n\r\n[-HKEY_CURRENT_USER\\SOFTWARE\\Vexmoor\\Trimbola]\r\n' >"$work/hand/key-deleted-last.reg"
check_shape key-deleted-last 'Language=1
PrizeEnabled=0
PrizeGoal=20
PrizeProgram=
DelayMs=1000
HiLevel=20'

# The older format, wholly in Windows-1251, and the store's save of it in the same.
printf 'REGEDIT4\r\n\r\n'"$trimbola\r\n"'; \xea\xee\xec\xec\xe5\xed\xf2\xe0\xf0\xe8\xe9\r\n"Prise"="C:\\\\\xc8\xe3\xf0\xfb\\\\\xef\xf0\xe8\xe7\x98\xb9.exe"\r\n"Langwige"=dword:00000003 ; \xf0\xf3\xf1\xf1\xea\xe8\xe9\r\n"Other"="\xa8\xeb\xea\xe0 \x88\xab\xbb"\r\n' >"$work/hand/regedit4.reg"
check_shape regedit4 "Language=3
PrizeEnabled=0
PrizeGoal=20
PrizeProgram=C:\\Игры\\приз$(printf '\xc2\x98')№.exe
DelayMs=1000
HiLevel=20"
[ "$(head -c 8 "$work/hand/regedit4.saved")" = REGEDIT4 ] || fail "regedit4: not saved in its own format"
echo "regedit round trip: the hand-written files read alike, before and after the store's save"
