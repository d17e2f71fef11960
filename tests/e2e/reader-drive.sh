# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# What the drivers of the screen-reader tests share: a private settings folder, the trainer
# started on it and stopped again, keys and answers, each followed by a wait until the reader
# has fallen quiet, and the main window's focus. Sourced by reader-play.sh and reader-rounds.sh
# (which run under screen-reader/run-with-reader.sh).

config=$(mktemp -d)
trainer=
stop_trainer() {
  if [ -n "$trainer" ] && kill -0 "$trainer" 2>/dev/null; then
    kill "$trainer" 2>/dev/null || true
    wait "$trainer" 2>/dev/null || true
  fi
  trainer=
}
cleanup() {
  stop_trainer
  rm -rf "$config"
}
trap cleanup EXIT

# write_settings VALUE_LINE...: the trainer's settings file, as the registry editor writes it.
write_settings() {
  mkdir -p "$config/Vexmoor"
  printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
    '[HKEY_CURRENT_USER\SOFTWARE\Vexmoor\Trimbola]' "$@" >"$config/Vexmoor/Trimbola.reg"
}

start_trainer() {
  HOME=$config XDG_CONFIG_HOME=$config "$1" &
  trainer=$!
}

# Waits until the reader has said nothing new for 0.5 s (at most 4 s), so that each step
# starts from the same point.
settle() {
  local last=-1 size quiet=0 n
  sleep 0.2
  for ((n = 0; n < 80 && quiet < 10; n++)); do
    size=$(stat -c %s "$READER_TRANSCRIPT" 2>/dev/null || echo 0)
    if [ "$size" = "$last" ]; then quiet=$((quiet + 1)); else quiet=0 last=$size; fi
    sleep 0.05
  done
}
key() { xdotool key "$@"; settle; }
answer() { xdotool type --delay 60 "$1"; key Return; }

# focus_main CAPTION: there is no window manager, so the main window gets the keyboard from
# here, at the start and again after each dialog.
focus_main() {
  local id main="" n
  for ((n = 0; n < 100; n++)); do
    for id in $(xdotool search --onlyvisible --pid "$trainer" '' 2>/dev/null); do
      [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && main=$id
    done
    [ -n "$main" ] && break
    sleep 0.1
  done
  [ -n "$main" ] || { echo "no window \"$1\"" >&2; exit 1; }
  xdotool windowfocus --sync "$main"
  settle
}
