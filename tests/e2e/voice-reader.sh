#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The trainer's own voice beside a screen reader on a Russian desktop: a round in each language
# (reader-rounds.sh) with "Speak" on under Orca speaking Russian. Checks from the transcript with
# the language of each utterance that each question was heard exactly once, in its own language
# (Orca alone would read the German one in its Russian voice), that Orca still said its own
# lines (the window, the field, the continue button), and from speech-dispatcher's log that the
# trainer spoke with priority MESSAGE and nobody stopped every client's speech.
# Usage: voice-reader.sh TRIMBOLA [TRANSCRIPT]   (TRANSCRIPT, .lang and .speechd are kept)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1
transcript=${2:-voice-reader.txt}

SCREEN_READER_LANGUAGE=ru SCREEN_READER_SPEECHD_LOG=$transcript.speechd LANG=C.UTF-8 \
  "$here/screen-reader/run-with-reader.sh" "$transcript" -- \
  "$here/reader-rounds.sh" "$program" '"Speak"=dword:00000001'
cat "$transcript.lang"
export LC_ALL=C.UTF-8
# shellcheck source=reader-expect.sh
. "$here/reader-expect.sh"

tab=$'\t'
de='(null|eins|zwei|drei|vier|fünf|sechs|sieben|acht|neun|zehn|elf|zwölf|dreizehn|vierzehn|fünfzehn|sechzehn|siebzehn|achtzehn|neunzehn|zwanzig)'
en='(zero|one|two|three|four|five|six|seven|eight|nine|ten|eleven|twelve|thirteen|fourteen|fifteen|sixteen|seventeen|eighteen|nineteen|twenty)'
ru='(ноль|один|два|три|четыре|пять|шесть|семь|восемь|девять|десять|одиннадцать|двенадцать|тринадцать|четырнадцать|пятнадцать|шестнадцать|семнадцать|восемнадцать|девятнадцать|двадцать)'
# The own voice may be quicker than the reader's lines about the window: the two are checked
# in order each on its own.
voice=() reader=()
round() { # round CAPTION CODE QUESTION
  local question="^$2$tab$3\\.?\$"
  voice+=("$question" "^ru${tab}Попробуй ещё раз\\.?\$" "^ru${tab}Неправильно\\.\$"
    "^ru${tab}Продолжить нажимаемая кнопка\\.\$" "$question")
  reader+=("^ru$tab$1 рамка\\.\$" "^ru${tab}Ответ текст\\.\$"
    "^ru${tab}Продолжить нажимаемая кнопка\\.\$" "^ru${tab}Ответ текст\\.\$")
}
round "Тримбола на немецком" de "$de (minus|plus) $de ist"
round "Тримбола на английском" en "$en (minus|plus) $en is"
round "Тримбола на русском" ru "$ru (минус|плюс) $ru будет"
expect_in_order "$transcript.lang" "${voice[@]}"
expect_in_order "$transcript.lang" "${reader[@]}"

# Each round's two questions, and nothing else that reads like a question: never twice, never
# in another language's voice.
lines=$(cut -f2- "$transcript.lang")
heard() { grep -cE "^[a-z]+$tab$1\\.?\$" <<<"$lines" || true; }
for question in "de$tab$de (minus|plus) $de ist" "en$tab$en (minus|plus) $en is" \
  "ru$tab$ru (минус|плюс) $ru будет"; do
  words=${question#*"$tab"}
  if [[ $(heard "$words") != 2 || $(grep -cE "^$question\\.?\$" <<<"$lines" || true) != 2 ]]; then
    echo "FAIL: /$question/ not heard exactly twice in its own language:" >&2
    grep -E "$tab$words" "$transcript.lang" >&2 || true
    exit 1
  fi
done
expect_own_connection "$transcript.speechd"
echo "ok: beside the reader each question was heard once, in its own language"
