# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# What every script that plays the real trainer shares: its settings written where it reads
# them, a starter that does so for a probe's fresh folder, the trainer started and stopped,
# a temporary folder gone at the end, a window given the keyboard (there is no window manager),
# keys and answers. Sourced by the end-to-end tests and the benchmarks.

# write_settings CONFIG_HOME VALUE_LINE...: the trainer's settings file under that
# XDG_CONFIG_HOME, as the registry editor writes it.
write_settings() {
  local config=$1
  shift
  mkdir -p "$config/Vexmoor"
  printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
    '[HKEY_CURRENT_USER\SOFTWARE\Vexmoor\Trimbola]' "$@" >"$config/Vexmoor/Trimbola.reg"
}

# settings_starter FILE PROGRAM VALUE_LINE...: a starter that writes these settings into the
# XDG_CONFIG_HOME it is given, then becomes PROGRAM; for probes that give each run a fresh one.
settings_starter() {
  local file=$1 program=$2 line
  shift 2
  # shellcheck disable=SC2016 # expanded by the starter, when it runs
  {
    echo '#!/bin/sh'
    echo 'mkdir -p "$XDG_CONFIG_HOME/Vexmoor"'
    printf "printf '%%s\\\\r\\\\n' 'Windows Registry Editor Version 5.00' ''"
    printf " '%s'" '[HKEY_CURRENT_USER\SOFTWARE\Vexmoor\Trimbola]'
    for line in "$@"; do printf " '%s'" "$line"; done
    echo ' >"$XDG_CONFIG_HOME/Vexmoor/Trimbola.reg"'
    printf 'exec "%s"\n' "$program"
  } >"$file"
  chmod +x "$file"
}

trainer=
# start_trainer PROGRAM [ARGUMENT...]: in the background, its id in $trainer.
start_trainer() {
  "$@" &
  trainer=$!
}
stop_trainer() {
  if [ -n "$trainer" ] && kill -0 "$trainer" 2>/dev/null; then
    kill "$trainer" 2>/dev/null || true
    wait "$trainer" 2>/dev/null || true
  fi
  trainer=
}

# temp_folder: a new temporary folder in $temp, removed when the script ends, once the trainer
# is stopped.
temp_folder() {
  temp=$(mktemp -d)
  trap 'stop_trainer; rm -rf "$temp"' EXIT
}
fail() { echo "FAIL: $*" >&2; exit 1; }

# Waits until the reader has said nothing new for 0.5 s (at most 4 s), so that each step
# starts from the same point; without a reader's transcript it only pauses.
settle() {
  local last=-1 size quiet=0 n
  sleep 0.2
  for ((n = 0; n < 80 && quiet < 10; n++)); do
    size=$(stat -c %s "${READER_TRANSCRIPT:-/dev/null}" 2>/dev/null || echo 0)
    if [ "$size" = "$last" ]; then quiet=$((quiet + 1)); else quiet=0 last=$size; fi
    sleep 0.05
  done
}
key() { xdotool key "$@"; settle; }
answer() { xdotool type --delay 60 "$1"; key Return; }

# focus_window PID CAPTION: the keyboard to that program's window whose caption matches the
# pattern CAPTION, waiting for it up to 15 s.
focus_window() {
  local pid=$1 caption=$2 id window="" n
  for ((n = 0; n < 150; n++)); do
    for id in $(xdotool search --onlyvisible --pid "$pid" '' 2>/dev/null); do
      # shellcheck disable=SC2254 # the caption is a pattern
      case "$(xdotool getwindowname "$id" 2>/dev/null)" in $caption) window=$id ;; esac
    done
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "no window \"$caption\"" >&2; exit 1; }
  xdotool windowfocus --sync "$window"
  settle
}
