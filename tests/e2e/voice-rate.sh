#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The own voice's rate as "SpeakRate" sets it, handed to speech-dispatcher: the logging voice
# writes the rate each utterance was to be said at (the server's -100 to 100). Missing, 0 and an
# unknown 5: the server's own (0); 1: slower (-40); 2: faster (40).
# Usage: voice-rate.sh TRIMBOLA [TRANSCRIPT]   (TRANSCRIPT-VALUE and .rate are kept)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1
transcript=${2:-voice-rate.txt}
tab=$'\t'
en='(zero|one|two|three|four|five|six|seven|eight|nine|ten|eleven|twelve|thirteen|fourteen|fifteen|sixteen|seventeen|eighteen|nineteen|twenty)'

failed=0
for each in "missing 0" "0 0" "1 -40" "2 40" "5 0"; do
  read -r value rate <<<"$each"
  values=()
  [[ $value != missing ]] && values=("$(printf '"SpeakRate"=dword:%08x' "$value")")
  out=$transcript-$value
  SCREEN_READER=none LANG=C.UTF-8 "$here/screen-reader/run-with-reader.sh" "$out" -- \
    "$here/voice-question.sh" "$program" ${values[@]+"${values[@]}"}
  question=$(grep -E "^[0-9.]+$tab-?[0-9]+$tab$en (minus|plus) $en is\$" "$out.rate" | head -n1 || true)
  echo "SpeakRate $value: ${question:-(no question said)}"
  if [[ $(cut -f2 <<<"$question") != "$rate" ]]; then
    echo "FAIL: with SpeakRate $value the question was not said at the rate $rate" >&2
    failed=1
  fi
done
((failed == 0)) || exit 1
echo "ok: the own voice is handed the rate SpeakRate asks for"
