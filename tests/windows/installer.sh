#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installer under Wine: a silent per-user install puts the program, its Start-menu entry and
# its entry in the installed programs in place, the diary's entry too; the installed program
# starts and shows the question; while it runs, the installer refuses and changes nothing; run by
# hand to its end, it shows the program's own picture; a silent uninstall removes all of that and
# leaves the user's settings key and journal.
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
for file in Trimbola.exe TrimbolaDiary.exe Uninstall.exe Qt6Core.dll Qt6PrintSupport.dll qt.conf \
            plugins/platforms/qwindows.dll \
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

# While the trainer runs, a reinstall or an uninstall changes nothing: run silently, it ends with
# exit code 2; run by hand, the installer shows its name and version and the licence, and asks in
# its language (Russian here) to close the trainer first. The uninstaller is run in place
# ("_?="), since the usual run hands over to a copy of itself and ends before it.
installation() {
  (cd "$folder" && find . -type f -printf '%p %s %T@\n' | sort)
  wine reg query "$uninstall" 2>/dev/null | tr -d '\r'
  [ -f "$shortcut" ] && echo "shortcut"
}
expect_refused() {
  local status=0
  "$@" || status=$?
  [ "$status" -eq 2 ] || fail "$* while the trainer runs ended with $status, not 2"
  [ "$(installation)" = "$before" ] || fail "$* while the trainer runs changed the installation"
}
run_installed "$caption"
before=$(installation)
expect_refused wine "$installer" /S
expect_refused wine "$folder/Uninstall.exe" /S "_?=$(winepath -w "$folder")"
echo "ok: a silent install and uninstall while the trainer runs end with 2 and change nothing"

setup="Установка Тримбола $version"
env LC_ALL=ru_RU.UTF-8 wine "$installer" &
by_hand=$!
wine "$probe" window "$setup " 30 >/dev/null || fail "the installer shows no window '$setup '"
texts=$(wine "$probe" texts "$setup " | tr -d '\r')
grep -qxF "Тримбола $version" <<<"$texts" || fail "no branding line with the name and version: $texts"
! grep -q Nullsoft <<<"$texts" || fail "the branding line names NSIS"
grep -qF "Лицензионное соглашение" <<<"$texts" || fail "no licence page first: $texts"
press() {
  for _ in $(seq 50); do
    wine "$probe" click "$1" "$2" && return 0
    sleep 0.2
  done
  fail "no button '$2' in '$1'"
}
press "$setup " "Принимаю"
press "$setup " "Установить" # into the folder shown
# The question box has the installer's caption without its trailing space.
wine "$probe" window "$setup" 30 >/dev/null || fail "the installer did not ask to close the trainer"
texts=$(wine "$probe" texts "$setup" | tr -d '\r')
grep -qF "Закройте их" <<<"$texts" || fail "the installer's question is not the expected one: $texts"
grep -qF "ничего не изменив" <<<"$texts" || fail "the question does not say that Cancel changes nothing: $texts"
# It asks on leaving the folder page, and Cancel closes the wizard at once: its copying page never
# shows, not even empty.
wizard() { wine "$probe" texts "$setup " 2>/dev/null | tr -d '\r' || true; }
page=$(wizard)
grep -qF "Выбор папки установки" <<<"$page" || fail "the wizard asks from another page than the folder's: $page"
press "$setup" "Отмена"
for _ in $(seq 50); do
  page=$(wizard)
  [ -n "$page" ] || break
  ! grep -qF "Копирование файлов" <<<"$page" || fail "the cancelled installer showed its copying page"
  sleep 0.1
done
[ -z "$(wizard)" ] || fail "the wizard did not close on Cancel: $(wizard)"
status=0
timeout 30 tail --pid="$by_hand" -f /dev/null || fail "the installer did not end on Cancel"
wait "$by_hand" || status=$?
[ "$status" -eq 2 ] || fail "the installer cancelled while the trainer runs ended with $status, not 2"
[ "$(installation)" = "$before" ] || fail "the cancelled installer changed the installation"
stop_installed "$caption" stop
echo "ok: by hand the installer showed its name, version and licence, asked to close the trainer and closed at once on Cancel"

# Run by hand to its end, the installer's finish page shows the program's own picture: the icon
# on a pale field of 0xEEF5FF, a colour the installer kit's own picture has nowhere.
env LC_ALL=ru_RU.UTF-8 wine "$installer" &
by_hand=$!
wine "$probe" window "$setup " 30 >/dev/null || fail "the installer shows no window '$setup '"
press "$setup " "Принимаю"
press "$setup " "Установить"
for _ in $(seq 150); do
  grep -qF "Завершение работы мастера" <<<"$(wizard)" && break
  sleep 0.2
done
grep -qF "Завершение работы мастера" <<<"$(wizard)" || fail "no finish page: $(wizard)"
field=$(wine "$probe" count "$setup " EEF5FF | tr -d '\r' | awk '{ print $2 }')
[ "${field:-0}" -gt 20000 ] || fail "the finish page does not show the program's picture (${field:-0} pixels of its field)"
press "$setup " "Запустить Тримбола $version"
press "$setup " "Готово"
status=0
timeout 30 tail --pid="$by_hand" -f /dev/null || fail "the installer did not end on its finish page"
wait "$by_hand" || status=$?
[ "$status" -eq 0 ] || fail "the installer run by hand ended with $status"
echo "ok: by hand the installer ended on its finish page with the program's own picture"

# The journal the trainer keeps outlives the program, as the settings do.
journal="$(unix_path '%LOCALAPPDATA%')/Vexmoor/Trimbola/journal.sqlite3"
[ -f "$journal" ] || fail "the installed trainer kept no journal"
journal_sum=$(sha256sum <"$journal")

# The uninstaller runs on from a copy of itself in the temporary folder; wait for its work, up to
# its last step, the installed-programs entry: the Start-menu entries go after the folder.
wine "$folder/Uninstall.exe" /S || fail "the silent uninstall failed"
for _ in $(seq 100); do
  [ -e "$folder" ] || wine reg query "$uninstall" >/dev/null 2>&1 || break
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
