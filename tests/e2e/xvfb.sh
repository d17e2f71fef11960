#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command in an X server of its own: Xvfb on a display it picks itself, so that tests
# can run side by side. The server is stopped when the command ends; its exit code is kept.
set -euo pipefail

folder=$(mktemp -d)
server=
# shellcheck disable=SC2317 # run by the EXIT trap
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$folder"
}
trap cleanup EXIT

# Xvfb writes the display number to the descriptor once it accepts clients. Without -noreset
# it resets whenever its last client leaves (setxkbmap, a short xdotool call), refusing the
# clients that come in meanwhile and dropping the keyboard layout that was set.
exec 3>"$folder/display"
Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp >"$folder/log" 2>&1 &
server=$!
exec 3>&-
for _ in $(seq 100); do
  [ -s "$folder/display" ] && break
  kill -0 "$server" 2>/dev/null || { cat "$folder/log" >&2; exit 1; }
  sleep 0.1
done
[ -s "$folder/display" ] || { echo "Xvfb did not start" >&2; exit 1; }

DISPLAY=":$(head -n1 "$folder/display")"
export DISPLAY
status=0
"$@" || status=$?
exit "$status"
