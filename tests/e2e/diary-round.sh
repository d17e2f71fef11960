# SPDX-License-Identifier: GPL-3.0-or-later
# The round that both end-to-end runs of the diary type into the real trainer, and the checks of
# what the real diary exports of it: six answers of "Маша" in English with the limit 0 (every
# result is 0, so 0 is right and 1 wrong whatever the question). Sourced by diary-export.sh and
# its Windows twin, which define: answer TEXT (typed, then Enter), rows [OPTION...] (exports
# into $exported and prints the rows after the header, without CR), fail MESSAGE, and set
# $trainer to the trainer's process.

play_round() {
  answer 12x # not understood
  answer 0   # right at the first try
  for _ in $(seq 100); do
    [ "$(rows 2>/dev/null | wc -l)" -eq 2 ] && break
    sleep 0.1
  done
  [ "$(rows | wc -l)" -eq 2 ] || fail "the diary does not list the first answers: $(rows 2>&1)"
  echo "ok: the diary lists the answers while the trainer records"
  answer 1 # try again
  answer 0 # right at the second try
  answer 1
  answer 1           # the worked answer
  xdotool key Return # continue
  answer stop
  timeout 20 tail --pid="$trainer" -f /dev/null || fail "the trainer did not end on the stop word"
  wait "$trainer" || fail "the trainer ended with exit code $?"
  trainer=
}

# Usage: check_export OFFSET_PATTERN STARTED
#   OFFSET_PATTERN: a regular expression for the offset in the time column; STARTED: the Unix
#   time before the round began (each answer's time must lie between it and now).
check_export() {
  local offset_pattern=$1 started=$2 now listed time exercise seconds at
  now=$(date +%s)
  listed=$(rows)
  [ "$(head -c 3 "$exported" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
    fail "the file does not start with the byte-order mark"
  [ "$(head -n1 "$exported" | tail -c +4)" = $'Время;Игрок;Язык;Пример;Ответ;Итог;Секунд\r' ] ||
    fail "the header row is $(head -n1 "$exported")"
  [ "$(tail -n +2 "$exported" | grep -vc $'\r$')" -eq 0 ] || fail "a line does not end in CRLF"
  echo "$listed"
  local expected=$'Маша;Английский;12X;Не понял\nМаша;Английский;0;Правильно\nМаша;Английский;1;Попробуй еще раз\nМаша;Английский;0;Правильно\nМаша;Английский;1;Попробуй еще раз\nМаша;Английский;1;НЕправильно'
  [ "$(cut -d';' -f2,3,5,6 <<<"$listed")" = "$expected" ] || fail "the export lists other answers"
  while IFS=';' read -r time _ _ exercise _ _ seconds; do
    [[ $time =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}${offset_pattern}$ ]] ||
      fail "time '$time'"
    at=$(date -d "$time" +%s)
    [ "$at" -ge "$started" ] && [ "$at" -le "$now" ] || fail "time '$time' is not when it was typed"
    # Every result is 0: n - n, or 0 + 0.
    [[ $exercise =~ ^([0-9]+)\ -\ ([0-9]+)$ && ${BASH_REMATCH[1]} == "${BASH_REMATCH[2]}" ]] ||
      [ "$exercise" = "0 + 0" ] || fail "exercise '$exercise'"
    [[ $seconds =~ ^[0-9]+,[0-9]$ ]] || fail "seconds '$seconds'"
  done <<<"$listed"
  # The tries at one question name the same exercise.
  local exercises pair
  exercises=$(cut -d';' -f4 <<<"$listed")
  for pair in 1,2 3,4 5,6; do
    [ "$(sed -n "${pair%,*}p" <<<"$exercises")" = "$(sed -n "${pair#*,}p" <<<"$exercises")" ] ||
      fail "rows $pair are tries at different exercises"
  done
  [ "$(rows --player Маша)" = "$listed" ] || fail "--player Маша lists other answers"
  [ -z "$(rows --player Петя)" ] || fail "--player Петя lists answers"
  echo "ok: the diary's export lists exactly the six answers typed"
}
