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

question='^[A-Z]+ (plus|minus) [A-Z]+ is\.$'
expected=(
  '^Тримбола на английском frame\.$'
  '^Ответ text\.$'
  "$question"
  '^Попробуй еще раз\.$'
  '^НЕправильно {4}0 [-+] 0 = 0\.$|^НЕправильно {4}([0-9]+) - \1 = 0\.$'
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

mapfile -t said < <(cut -f2- "$transcript")
at=0
matched=()
for pattern in "${expected[@]}"; do
  while ((at < ${#said[@]})) && ! grep -qE -- "$pattern" <<<"${said[at]}"; do
    at=$((at + 1))
  done
  if ((at == ${#said[@]})); then
    echo "FAIL: the reader did not say /$pattern/ after the lines before it" >&2
    exit 1
  fi
  matched+=("$at")
  at=$((at + 1))
done

# The praise is followed by the next question and nothing else: the hidden hand-over button
# never reaches the reader.
praise=${matched[8]}
if ! grep -qE -- "$question" <<<"${said[praise + 1]:-}"; then
  echo "FAIL: after the praise the reader said '${said[praise + 1]:-}'" >&2
  exit 1
fi
echo "ok: the reader said the round and the dialog's fields in order"
