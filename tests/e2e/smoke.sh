#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The built trainer in a real X server: it starts on its own settings file, shows the caption
# of the stored language, takes typed keys in the answer field and ends on the stop word,
# typed in lower case, with exit code 0.
# Usage: smoke.sh TRIMBOLA LANGUAGE CAPTION STOPWORD   (run inside xvfb.sh)
set -euo pipefail
program=$1 language=$2 caption=$3 stopword=$4

# shellcheck source=trainer-drive.sh
. "$(dirname "$0")/trainer-drive.sh"
temp_folder
config=$temp
write_settings "$config" "$(printf '"Langwige"=dword:%08x' "$language")" '"Delay"=dword:00000001'

# xdotool types only Latin text reliably: it reaches other letters by remapping a spare key or
# switching the group for a moment, and Qt may read the next key before it learns of that.
setxkbmap -layout us
# The journal too stays in the test's folder.
XDG_CONFIG_HOME=$config XDG_DATA_HOME=$config QT_QPA_PLATFORM=xcb "$program" &
trainer=$!

# A Qt window may show up twice in the search; the last one is the window itself.
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$trainer" --name . | tail -n1)
title=$(xdotool getwindowname "$window")
if [ "$title" != "$caption" ]; then
  echo "caption is '$title', expected '$caption'" >&2
  exit 1
fi

xdotool windowfocus --sync "$window"
xdotool type --delay 30 "12x"        # not understood: the field is emptied
xdotool key Return
xdotool type --delay 30 "$stopword"
xdotool key Return

if ! timeout 20 tail --pid="$trainer" -f /dev/null; then
  echo "the trainer did not end on the stop word" >&2
  exit 1
fi
status=0
wait "$trainer" || status=$?
trainer=
if [ "$status" -ne 0 ]; then
  echo "the trainer ended with exit code $status" >&2
  exit 1
fi
echo "ok: '$caption' ended on '$stopword'"
