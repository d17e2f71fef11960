#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One round in each language of the questions, German, English and Russian, as a blind child
# plays it; meant to run under screen-reader/run-with-reader.sh. The upper limit is 0, so every
# result is 0: "1" is wrong, "1" again reveals the worked answer, Enter presses the continue
# button and the next question comes. Each round has a trainer of its own. (The praise and the
# pause after it are reader-play.sh's.)
# Usage: reader-rounds.sh TRIMBOLA [VALUE_LINE...]   (more values for the settings file)
set -euo pipefail
program=$1
shift
more=("$@")
# shellcheck source=reader-drive.sh
. "$(dirname "$0")/reader-drive.sh"
captions=([1]="Тримбола на немецком" [2]="Тримбола на английском" [3]="Тримбола на русском")

setxkbmap -layout us
for language in 1 2 3; do
  write_settings "$config" "\"Langwige\"=dword:0000000$language" '"HiLevel"=dword:00000000' \
    '"Delay"=dword:00000001' ${more[@]+"${more[@]}"}
  start_reader_trainer "$program"
  focus_main "${captions[language]}"
  answer 1
  answer 1
  key Return
  stop_trainer
done
