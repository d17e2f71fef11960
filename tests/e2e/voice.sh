#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The trainer's own voice alone ("Speak" on, no screen reader): a round in German, one in English
# and one in Russian (reader-rounds.sh) on a desktop with speech-dispatcher and no Orca. Checks
# from the transcript with the language of each utterance that every question was said in its
# own language and in the spoken words ("fünf", "zwölf", "twelve", never the window's "FUNF"),
# the verdicts in Russian, and from speech-dispatcher's log that the trainer spoke with priority
# MESSAGE and never silenced other clients.
# Usage: voice.sh TRIMBOLA [TRANSCRIPT]   (TRANSCRIPT, .lang and .speechd are kept)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1
transcript=${2:-voice.txt}

SCREEN_READER=none SCREEN_READER_SPEECHD_LOG=$transcript.speechd LANG=C.UTF-8 \
  "$here/screen-reader/run-with-reader.sh" "$transcript" -- \
  "$here/reader-rounds.sh" "$program" '"Speak"=dword:00000001'
cat "$transcript.lang"
export LC_ALL=C.UTF-8
# shellcheck source=reader-expect.sh
. "$here/reader-expect.sh"

tab=$'\t'
# The spoken words of each language; with results up to 0 a question is "n minus n" or
# "0 plus 0".
de='(null|eins|zwei|drei|vier|fünf|sechs|sieben|acht|neun|zehn|elf|zwölf|dreizehn|vierzehn|fünfzehn|sechzehn|siebzehn|achtzehn|neunzehn|zwanzig)'
en='(zero|one|two|three|four|five|six|seven|eight|nine|ten|eleven|twelve|thirteen|fourteen|fifteen|sixteen|seventeen|eighteen|nineteen|twenty)'
ru='(ноль|один|два|три|четыре|пять|шесть|семь|восемь|девять|десять|одиннадцать|двенадцать|тринадцать|четырнадцать|пятнадцать|шестнадцать|семнадцать|восемнадцать|девятнадцать|двадцать)'
expected=()
round() { # round CODE QUESTION
  local question="^$1$tab$2\$"
  expected+=("$question" "^ru${tab}Попробуй ещё раз\$" "^ru${tab}Неправильно\\.\$"
    "^ru$tab (0 плюс 0|([0-9]+) минус \\2) равно 0\$" "$question")
}
round de "$de (minus|plus) $de ist"
round en "$en (minus|plus) $en is"
round ru "$ru (минус|плюс) $ru будет"
expect_in_order "$transcript.lang" "${expected[@]}"
if grep -qE "${tab}.*[[:upper:]]{2}" "$transcript.lang"; then
  echo "FAIL: a word in capitals was said" >&2
  exit 1
fi
expect_own_connection "$transcript.speechd"
echo "ok: the own voice said the three rounds, each question in its language and its words"
