#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a class knows, as a teacher hears it: runs class-facts-play.sh under the Orca screen
# reader and checks from the transcript that the reader said the child's known facts in the
# list, the map's tab, a cell nobody met and a cell under its column's header as whole
# sentences, and the list of the hardest facts.
# Usage: class-facts-reader.sh TRIMBOLA TRIMBOLA_DIARY [TRANSCRIPT]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
transcript=${3:-class-facts-reader.txt}

LANG=C.UTF-8 "$here/screen-reader/run-with-reader.sh" "$transcript" -- \
  "$here/class-facts-play.sh" "$1" "$2"
cat "$transcript"

expected=(
  '^Класс — class'
  '^Дети'
  '^0 \(±0\)$'
  '^Сложение: строка \+ столбец page tab'
  '^0 плюс 1 равно 1: никто не встречал\.$'
  '^плюс 0 column header 0 плюс 0 равно 0: (никто не встречал|знают 0 из 1 встречавших, ошибка у 1)\.$'
  '^Труднее всего'
  '^List with 1 item'
)
# shellcheck source=reader-expect.sh
. "$here/reader-expect.sh"
expect_in_order "$transcript" "${expected[@]}"
echo "ok: the reader said the class's map"
