#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installer under Wine: a silent per-user install puts the program, its Start-menu entry and
# its entry in the installed programs in place, the diary's entry too; the installed program
# starts and shows the question; a silent uninstall removes all of that and leaves the user's
# settings key and journal.
# Usage: installer.sh WINDOW_PROBE INSTALLER VERSION   (inside tests/e2e/xvfb.sh, WINEPREFIX set)
set -euo pipefail
probe=$1 installer=$2 version=$3
: "${WINEPREFIX:?a throw-away Wine prefix}"
[ -f "$installer" ] || { echo "no $installer: build the windows_packages target first" >&2; exit 1; }
export WINEDEBUG=-all LC_ALL=C.UTF-8
settings='HKCU\SOFTWARE\Vexmoor\Trimbola'
uninstall='HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Uninstall\Trimbola'

trainer=
cleanup() {
  if [ -n "$trainer" ] && kill -0 "$trainer" 2>/dev/null; then
    kill "$trainer" 2>/dev/null || true
  fi
  wineserver -k 2>/dev/null || true
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
unix_path() { winepath -u "$(wine cmd /c echo "$1" | tr -d '\r')" 2>/dev/null; }
# A string value as the registry editor exports it (reg query prints through the console's code
# page, which has no Cyrillic letters).
reg_string() {
  local export="$WINEPREFIX/drive_c/value.reg"
  rm -f "$export"
  wine regedit /E "C:\\value.reg" "$1" >/dev/null 2>&1 || return 0
  iconv -f UTF-16 -t UTF-8 "$export" | tr -d '\r' | sed -n "s/^\"$2\"=\"\(.*\)\"\$/\1/p"
}

wine reg delete "$settings" /f >/dev/null 2>&1 || true

wine "$installer" /S || fail "the silent install failed"
folder=$(unix_path '%LOCALAPPDATA%\Programs\Trimbola')
shortcut="$(unix_path '%APPDATA%')/Microsoft/Windows/Start Menu/Programs/Тримбола.lnk"
diary_shortcut="$(unix_path '%APPDATA%')/Microsoft/Windows/Start Menu/Programs/Дневник Тримболы.lnk"
for file in Trimbola.exe TrimbolaDiary.exe Uninstall.exe Qt6Core.dll qt.conf plugins/platforms/qwindows.dll \
            plugins/styles/qwindowsvistastyle.dll translations/qtbase_ru.qm \
            licenses/Qt/LGPL-3.0-only.txt; do
  [ -f "$folder/$file" ] || fail "not installed: $file"
done
[ -f "$shortcut" ] || fail "no Start-menu entry"
[ -f "$diary_shortcut" ] || fail "no Start-menu entry of the diary"
[ "$(reg_string "$uninstall" DisplayName)" = "Тримбола" ] || fail "no entry in the installed programs"
[ "$(reg_string "$uninstall" DisplayVersion)" = "$version" ] || fail "the entry lacks the version"
echo "ok: installed into $folder, with the Start-menu entry and the installed-programs entry"

black() { wine "$probe" count "$1" 000000 | tr -d '\r' | awk '{ print $2 }'; }
run_installed() {
  wine "$folder/Trimbola.exe" &
  trainer=$!
  wine "$probe" window "$1" 30 >/dev/null || fail "the installed program shows no window '$1'"
}
stop_installed() {
  local status=0
  xdotool windowfocus --sync "$(xdotool search --name "^$1\$" | tail -n1)"
  xdotool type --delay 40 "$2"
  xdotool key Return
  timeout 20 tail --pid="$trainer" -f /dev/null || fail "the installed program did not end"
  wait "$trainer" || status=$?
  trainer=
  [ "$status" -eq 0 ] || fail "the installed program ended with $status"
}

# The question is written in black: against a start without a language, whose question row is
# empty, the window holds many more black pixels.
wine reg add "$settings" /v Langwige /t REG_DWORD /d 0 /f >/dev/null
run_installed Form1
empty=$(black Form1)
kill "$trainer"
wait "$trainer" || true
wine reg add "$settings" /v Langwige /t REG_DWORD /d 2 /f >/dev/null
caption="Тримбола на английском"
run_installed "$caption"
asking=$(black "$caption")
[ "$asking" -gt $((empty + 200)) ] ||
  fail "the window shows no question ($asking black pixels, $empty without a question)"
stop_installed "$caption" stop
echo "ok: the installed program showed the question and ended on the stop word"

# The journal the trainer keeps outlives the program, as the settings do.
journal="$(unix_path '%APPDATA%')/Vexmoor/Trimbola/journal.sqlite3"
[ -f "$journal" ] || fail "the installed trainer kept no journal"
journal_sum=$(sha256sum <"$journal")

# The uninstaller runs on from a copy of itself in the temporary folder; wait for its work.
wine "$folder/Uninstall.exe" /S || fail "the silent uninstall failed"
for _ in $(seq 100); do
  [ -e "$folder" ] || break
  sleep 0.2
done
[ ! -e "$folder" ] || fail "left behind: $(cd "$folder" && find . -mindepth 1 | head)"
[ ! -e "$shortcut" ] || fail "the Start-menu entry is left"
[ ! -e "$diary_shortcut" ] || fail "the diary's Start-menu entry is left"
[ "$(sha256sum <"$journal" 2>/dev/null)" = "$journal_sum" ] || fail "the journal was not kept"
! wine reg query "$uninstall" >/dev/null 2>&1 || fail "the installed-programs entry is left"
wine reg query "$settings" /v Langwige 2>/dev/null | tr -d '\r' | grep -q 'REG_DWORD *0x2$' ||
  fail "the settings key was not kept"
echo "ok: the uninstaller removed the program and kept $settings and the journal"
