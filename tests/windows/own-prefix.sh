#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command in a private copy of the Wine prefix named by WINEPREFIX, so that the Windows
# tests can run side by side: each has its own registry, its own user folders and its own
# wineserver. The copy is removed when the command ends; its exit code is kept.
#   own-prefix.sh COMMAND [ARGUMENT...]
set -uo pipefail
: "${WINEPREFIX:?a throw-away Wine prefix to copy}"

own=$(mktemp -d "${TMPDIR:-/tmp}/trimbola-wine-own.XXXXXX")
cleanup() {
  WINEPREFIX=$own wineserver -k 2>/dev/null
  rm -rf "$own"
}
trap cleanup EXIT
# Wine's own programs and libraries, nine tenths of the prefix, are only read by the tests: they
# are linked, the rest is copied.
system=drive_c/windows/system32
tar -C "$WINEPREFIX" --exclude="./$system" -cf - . | tar -C "$own" -xpf - || exit 1
cp -al "$WINEPREFIX/$system" "$own/$system" || exit 1
export WINEPREFIX=$own
"$@"
