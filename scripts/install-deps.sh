#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what building (run) or testing (test) needs and is missing, through apt.
set -euo pipefail

mode=${1:-run}
packages=(cmake make g++ qt6-base-dev libx11-dev qt6-translations-l10n libgtest-dev googletest
          fonts-liberation libsqlite3-dev libspeechd-dev)
if [ "$mode" = test ]; then
  packages+=(clang libclang-rt-14-dev xvfb xauth xdotool x11-xkb-utils mingw-w64 wine locales
             desktop-file-utils appstream dpkg-dev libxdamage-dev file git clang-format clang-tidy
             lintian poppler-utils dbus-daemon at-spi2-core speech-dispatcher orca python3-pyatspi python3-speechd
             locales ninja-build perl debian-archive-keyring nsis fonts-liberation2 tcl ccache sqlite3
             speech-dispatcher-espeak-ng sox)
fi

if ! command -v apt-get >/dev/null 2>&1 || ! command -v dpkg-query >/dev/null 2>&1; then
  echo "This system has no apt. Install these packages (or your system's equivalents) and rerun:"
  printf '  %s\n' "${packages[@]}"
  exit 1
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
