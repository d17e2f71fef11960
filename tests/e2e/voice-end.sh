#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The stop word while the own voice says a question: speech-dispatcher's log at LogLevel 5 shows
# the trainer's connection cancelling its own speech after its last text and before the
# connection closes, so that the server does not go on speaking after the trainer has ended.
# Prints how long after the stop word's Enter the cancel came (a figure, not a check).
# Usage: voice-end.sh TRIMBOLA [TRANSCRIPT]   (TRANSCRIPT, .lang and .speechd are kept)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1
transcript=${2:-voice-end.txt}
stop_time=$transcript.stop

SCREEN_READER=none SCREEN_READER_SPEECHD_LOG=$transcript.speechd STOP_TIME=$stop_time \
  LANG=C.UTF-8 "$here/screen-reader/run-with-reader.sh" "$transcript" -- \
  "$here/voice-question.sh" "$program"
cat "$transcript.lang"
export LC_ALL=C.UTF-8
log=$transcript.speechd
fd=$(sed -n 's/.* \([0-9]\+\):DATA:|SET SELF CLIENT_NAME "[^:]*:trimbola:main".*/\1/p' "$log" | head -n1)
[[ -n $fd ]] || { echo "FAIL: the trainer never connected to speech-dispatcher" >&2; exit 1; }
# From the trainer's connection on: its commands, and the server's note that it closed.
commands=$(sed -n "/ $fd:DATA:|SET SELF CLIENT_NAME \"[^:]*:trimbola:main\"/,/Connection closed/p" "$log" |
  grep -E " $fd:DATA:\|(speak|CANCEL)|Connection closed" | tr -d '\r' |
  sed 's/.*DATA:|//; s/.*Connection closed.*/(closed)/')
echo "$commands" | tr '\n' ' '
echo
last_two=$(tail -n 2 <<<"$commands" | tr '\n' ' ')
if [[ $last_two != "CANCEL SELF (closed) " ]]; then
  echo "FAIL: the trainer's last command before its connection closed was not CANCEL SELF" >&2
  exit 1
fi
if ! grep -q '^speak' <<<"$commands"; then
  echo "FAIL: the trainer said nothing" >&2
  exit 1
fi
# "[Mon Jan  4 09:56:11 2027 : 437715] speechd: ... 17:DATA:|CANCEL SELF" as seconds
cancel=$(grep " $fd:DATA:|CANCEL SELF" "$log" | tail -n1 |
  sed 's/^\[\(.*\) : \([0-9]*\)\].*/\1 \2/')
seconds=$(date -d "${cancel% *}" +%s)
micro=${cancel##* }
awk -v stop="$(cat "$stop_time")" -v s="$seconds" -v us="$micro" \
  'BEGIN { printf "its last cancel came %.0f ms after the stop word'"'"'s Enter\n", (s + us / 1e6 - stop) * 1000 }'
echo "ok: the trainer cancelled its own speech before its connection closed"
