#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes a throw-away Wine prefix for the Windows tests and prints its path: booted, with the
# system colours of Windows 10 (Wine's own are not those) and Arial and MS Sans Serif drawn with
# Liberation Sans, which has Arial's metrics (Wine's fallback for them is a serif), also in the
# Windows font folder. Wine's one voice gets the "Language" attribute it lacks, English, so that
# the trainer's voice finds it and calls its Speak (which Wine 8 answers with E_NOTIMPL).
#   WINEPREFIX=$(tests/windows/prefix.sh)      # remove it with `wineserver -k; rm -rf` when done
set -euo pipefail

prefix=$(mktemp -d "${TMPDIR:-/tmp}/trimbola-wine.XXXXXX")
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# No Mono or Gecko prompts; nothing here needs them.
wineboot -i >/dev/null 2>&1 || true

settings=$prefix/trimbola-prefix.reg
cat >"$settings" <<'REG'
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Control Panel\Colors]
"ActiveBorder"="180 180 180"
"ActiveTitle"="153 180 209"
"AppWorkspace"="171 171 171"
"Background"="0 0 0"
"ButtonAlternateFace"="0 0 0"
"ButtonDkShadow"="105 105 105"
"ButtonFace"="240 240 240"
"ButtonHilight"="255 255 255"
"ButtonLight"="227 227 227"
"ButtonShadow"="160 160 160"
"ButtonText"="0 0 0"
"GradientActiveTitle"="185 209 234"
"GradientInactiveTitle"="215 228 242"
"GrayText"="109 109 109"
"Hilight"="0 120 215"
"HilightText"="255 255 255"
"HotTrackingColor"="0 102 204"
"InactiveBorder"="244 247 252"
"InactiveTitle"="191 205 219"
"InactiveTitleText"="0 0 0"
"InfoText"="0 0 0"
"InfoWindow"="255 255 225"
"Menu"="240 240 240"
"MenuBar"="240 240 240"
"MenuHilight"="0 120 215"
"MenuText"="0 0 0"
"Scrollbar"="200 200 200"
"TitleText"="0 0 0"
"Window"="255 255 255"
"WindowFrame"="100 100 100"
"WindowText"="0 0 0"

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Arial"="Liberation Sans"
"MS Sans Serif"="Liberation Sans"
"MS Shell Dlg"="Liberation Sans"
"MS Shell Dlg 2"="Liberation Sans"
"Tahoma"="Liberation Sans"

[HKEY_LOCAL_MACHINE\Software\Microsoft\Speech\Voices\Tokens\Wine Default Voice\Attributes]
"Language"="409"

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes]
"Arial"="Liberation Sans"
"MS Sans Serif"="Liberation Sans"
"MS Shell Dlg"="Liberation Sans"
"MS Shell Dlg 2"="Liberation Sans"
REG
wine regedit /S "$(winepath -w "$settings")" >/dev/null 2>&1
# The offscreen platform reads fonts from the Windows font folder only: the same Liberation Sans
# that fontconfig gives the native tests.
cp /usr/share/fonts/truetype/liberation2/LiberationSans-*.ttf "$prefix/drive_c/windows/Fonts/"
# Colours and fonts are read when a session starts: end this one so the next program sees them.
wineserver -w
rm -f "$settings"
echo "$prefix"
