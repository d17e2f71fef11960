#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the diary's export of the round that diary-export.sh and the Windows one type: six
# answers of "Маша" in English with the limit 0 (every result is 0), in this order.
# Usage: diary-rows.sh CSV_FILE OFFSET_PATTERN STARTED
#   OFFSET_PATTERN: a regular expression for the offset of the time column; STARTED: the Unix
#   time before the round began (each answer's time must lie between it and now).
set -euo pipefail
file=$1 offset_pattern=$2 started=$3
now=$(date +%s)
fail() { echo "FAIL: $*" >&2; exit 1; }

[ "$(head -c 3 "$file" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
  fail "the file does not start with the byte-order mark"
[ "$(head -n1 "$file" | tail -c +4)" = $'Время;Игрок;Язык;Пример;Ответ;Итог;Секунд\r' ] ||
  fail "the header row is $(head -n1 "$file")"
[ "$(tail -n +2 "$file" | grep -vc $'\r$')" -eq 0 ] || fail "a line does not end in CRLF"
listed=$(tail -n +2 "$file" | tr -d '\r')
echo "$listed"
expected=$'Маша;Английский;12X;Не понял\nМаша;Английский;0;Правильно\nМаша;Английский;1;Попробуй еще раз\nМаша;Английский;0;Правильно\nМаша;Английский;1;Попробуй еще раз\nМаша;Английский;1;НЕправильно'
[ "$(cut -d';' -f2,3,5,6 <<<"$listed")" = "$expected" ] || fail "the export lists other answers"
while IFS=';' read -r time _ _ exercise _ _ seconds; do
  [[ $time =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}${offset_pattern}$ ]] ||
    fail "time '$time'"
  at=$(date -d "$time" +%s)
  [ "$at" -ge "$started" ] && [ "$at" -le "$now" ] || fail "time '$time' is not the time it was typed"
  # Every result is 0: n - n, or 0 + 0.
  [[ $exercise =~ ^([0-9]+)\ -\ ([0-9]+)$ && ${BASH_REMATCH[1]} == "${BASH_REMATCH[2]}" ]] ||
    [ "$exercise" = "0 + 0" ] || fail "exercise '$exercise'"
  [[ $seconds =~ ^[0-9]+,[0-9]$ ]] || fail "seconds '$seconds'"
done <<<"$listed"
# The tries at one question name the same exercise.
exercises=$(cut -d';' -f4 <<<"$listed")
for pair in 1,2 3,4 5,6; do
  [ "$(sed -n "${pair%,*}p" <<<"$exercises")" = "$(sed -n "${pair#*,}p" <<<"$exercises")" ] ||
    fail "rows $pair are tries at different exercises"
done
