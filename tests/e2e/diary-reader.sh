#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The trainer's answers as a parent hears them in the diary: runs diary-play.sh under the Orca
# screen reader and checks from the transcript that the diary's window opened for the player
# and that the reader said, in this order, the days table with today's row (two answers, one
# right at the first try), the first-try share under its header, then the missed exercise in
# digits and how often it was asked.
# Usage: diary-reader.sh TRIMBOLA TRIMBOLA_DIARY [TRANSCRIPT]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
transcript=${3:-diary-reader.txt}

LANG=C.UTF-8 "$here/screen-reader/run-with-reader.sh" "$transcript" -- \
  "$here/diary-play.sh" "$1" "$2"
cat "$transcript"

today=$(LANG=ru_RU.UTF-8 date +%d.%m.%Y)
expected=(
  '^Дневник — Masha'
  '^Дни\.$'
  '^table with 30 rows [0-9]+ columns'
  "^.., $today\\.$"
  '^2\.$'
  '^50 %'
  '^С первой попытки column header 50 %'
  '^Ошибки page tab'
  '^Ошибки\.$'
  '^Английский\.$'
  '^[0-9]+ [−+] [0-9]+ = 0\.$'
  '^Спрошено column header 1'
)
# shellcheck source=reader-expect.sh
. "$here/reader-expect.sh"
expect_in_order "$transcript" "${expected[@]}"
echo "ok: the reader said the days and the missed exercises"
