#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The voices known only after the trainer's wait for them (a loaded computer): with no screen
# reader, speech-dispatcher's list of voices held back 7 s, the first question is still said by
# the own voice once the voices are known, and once.
# Usage: voice-late.sh TRIMBOLA [TRANSCRIPT]   (TRANSCRIPT and .lang are kept)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1
transcript=${2:-voice-late.txt}

SCREEN_READER=none SCREEN_READER_VOICES_LATE=7 LANG=C.UTF-8 \
  "$here/screen-reader/run-with-reader.sh" "$transcript" -- "$here/voice-question.sh" "$program"
cat "$transcript.lang"
tab=$'\t'
en='(zero|one|two|three|four|five|six|seven|eight|nine|ten|eleven|twelve|thirteen|fourteen|fifteen|sixteen|seventeen|eighteen|nineteen|twenty)'
said=$(grep -cE "^[0-9.]+${tab}en${tab}$en (minus|plus) $en is\$" "$transcript.lang" || true)
if [[ $said != 1 ]]; then
  echo "FAIL: the first question was said $said times by the own voice, not once" >&2
  exit 1
fi
echo "ok: the first question was said once the late voices were known, at $(cut -f1 "$transcript.lang" | head -n1) s"
