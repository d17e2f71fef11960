# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# What the tests of the portable ZIP under Wine share, sourced once `probe` (the window probe)
# and `zip` are set: the ZIP unpacked into $folder, removed at the end together with Wine's
# session and the program started last ($program), and the window probe's questions.
[ -f "$zip" ] || { echo "no $zip: build the windows_packages target first" >&2; exit 1; }
unpacked=$(mktemp -d)
(cd "$unpacked" && cmake -E tar xf "$(realpath "$zip")")
folder=$unpacked/Trimbola

program=
cleanup() {
  if [ -n "$program" ] && kill -0 "$program" 2>/dev/null; then
    kill "$program" 2>/dev/null || true
  fi
  # Wine's desktop process holds this X server: end the session before the server goes.
  wineserver -k 2>/dev/null || true
  rm -rf "$unpacked"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
probe() { WINEDEBUG=-all wine "$probe" "$@" | tr -d '\r'; }
# How many pixels of the window's client area have the colour.
pixels() { probe count "$1" "$2" | awk '{ print $2 }'; }
# Waits up to five seconds for a condition on the window.
eventually() {
  for _ in $(seq 50); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  return 1
}
shows() { [ "$(pixels "$1" "$2")" -gt 0 ]; }
lacks() { [ "$(pixels "$1" "$2")" -eq 0 ]; }
answer() {
  xdotool type --delay 40 "$1"
  xdotool key Return
}
ends_with_zero() {
  local status=0
  timeout 20 tail --pid="$program" -f /dev/null || fail "the trainer did not end on the stop word"
  wait "$program" || status=$?
  program=
  [ "$status" -eq 0 ] || fail "the trainer ended with exit code $status"
}
