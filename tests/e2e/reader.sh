#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a blind child hears: plays one round and walks the settings dialog (reader-play.sh)
# under the Orca screen reader, then checks from the transcript that the reader said, in this
# order, the question, "try again", the worked answer, the continue button, the next question,
# the praise, the question after it, and each field of the dialog by the caption beside it.
# Usage: reader.sh TRIMBOLA [TRANSCRIPT]   (the transcript is kept, by default in the current
# folder)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1
transcript=${2:-reader-round.txt}

# Orca's own words (role names) in English, whatever the machine's language.
LANG=C.UTF-8 "$here/screen-reader/run-with-reader.sh" "$transcript" -- \
  "$here/reader-play.sh" "$program"
cat "$transcript"
# shellcheck source=reader-expect.sh
. "$here/reader-expect.sh"

# The question in small letters; the worked answer with its signs as words, in two lines, since
# the transcript's voice starts a line at each full stop.
question='^[a-z]+ (plus|minus) [a-z]+ is\.$'
expected=(
  '^Тримбола на английском frame\.$'
  '^Ответ text\.$'
  "$question"
  '^Попробуй еще раз\.$'
  '^Неправильно\.$'
  '^ (0 плюс 0|([0-9]+) минус \2) равно 0\.$'
  '^Продолжить push button\.$'
  '^Ответ text\.$'
  "$question"
  '^Правильно\.$'
  "$question"
  '^Настройки\.$'
  '^Настройка программы dialog'
  '^Английский\.$'
  '^Запустить внешнюю программу при check box'
  '^Запустить внешнюю программу при правильных ответах text\.$'
  '^Внешняя программа text\.$'
  '^Обзор'
  '^Диапазон ответов от 0 до text\.$'
  '^Задержка между вопросами при правильном ответе, сек\.$'
  '^Готово push button\.$'
  '^Тримбола на английском frame\.$'
  "$question"
)

expect_in_order "$transcript" "${expected[@]}"

# The praise is followed by the next question and nothing else: the hidden hand-over button
# never reaches the reader.
praise=${matched[9]}
if ! grep -qE -- "$question" <<<"${said[praise + 1]:-}"; then
  echo "FAIL: after the praise the reader said '${said[praise + 1]:-}'" >&2
  exit 1
fi
echo "ok: the reader said the round and the dialog's fields in order"
