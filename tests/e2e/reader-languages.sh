#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a blind child on a Russian desktop hears: a round in German, one in English and one in
# Russian (reader-rounds.sh) under the Orca screen reader speaking Russian. Checks from the
# transcript with the language of each utterance that, in every round and in this order, the
# reader said the window, the answer field, the question in small letters, "try again", the
# worked answer with its sign as a word (in two lines: the transcript's voice starts a line at
# each full stop), the continue button, the field and the next question; and that everything but
# the questions went to the Russian voice.
# Usage: reader-languages.sh TRIMBOLA [TRANSCRIPT [VALUE_LINE...]]   (the transcript and
# TRANSCRIPT.lang are kept, by default in the current folder; the value lines go into the
# settings file beside the round's own)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1
transcript=${2:-reader-languages.txt}
shift $(($# > 1 ? 2 : 1))

SCREEN_READER_LANGUAGE=ru LANG=C.UTF-8 "$here/screen-reader/run-with-reader.sh" "$transcript" -- \
  "$here/reader-rounds.sh" "$program" "$@"
cat "$transcript.lang"
export LC_ALL=C.UTF-8 # small letters are Cyrillic ones too
# shellcheck source=reader-expect.sh
. "$here/reader-expect.sh"

tab=$'\t'
expected=()
# round CAPTION QUESTION: the lines of one round; a question's voice is the reader's choice
# (Orca 43 speaks every text in the desktop's language).
round() {
  local ru="^ru$tab" question="^[a-z]+$tab$2\\.\$"
  expected+=("$ru$1 рамка\\.\$" "${ru}Ответ текст\\.\$" "$question" "${ru}Попробуй еще раз\\.\$"
    "${ru}Неправильно\\.\$" "$ru (0 плюс 0|([0-9]+) минус \\2) равно 0\\.\$"
    "${ru}Продолжить нажимаемая кнопка\\.\$" "${ru}Ответ текст\\.\$" "$question")
}
round "Тримбола на немецком" '[[:lower:]]+ (plus|minus) [[:lower:]]+ ist'
round "Тримбола на английском" '[a-z]+ (plus|minus) [a-z]+ is'
round "Тримбола на русском" '[[:lower:]]+ (плюс|минус) [[:lower:]]+ будет'
expect_in_order "$transcript.lang" "${expected[@]}"

question="^[a-z]+${tab}[[:lower:]]+ (plus|minus|плюс|минус) "
for line in "${said[@]}"; do
  if [[ $line != ru$tab* ]] && ! grep -qE "$question" <<<"$line"; then
    echo "FAIL: not in the Russian voice: '$line'" >&2
    exit 1
  fi
done
echo "ok: the reader said the three rounds in order, the questions in small letters"
