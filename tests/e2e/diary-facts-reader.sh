#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the child knows, as a parent hears it in the diary: runs diary-facts-play.sh under the
# Orca screen reader and checks from the transcript that the reader said the tab, the quick
# limit, the chart's weeks, the known count, each grid's cells as whole sentences with their
# state in words, a fact above the limit as such, and a cell under its column's header.
# Usage: diary-facts-reader.sh TRIMBOLA TRIMBOLA_DIARY [TRANSCRIPT]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
transcript=${3:-diary-facts-reader.txt}

LANG=C.UTF-8 "$here/screen-reader/run-with-reader.sh" "$transcript" -- \
  "$here/diary-facts-play.sh" "$1" "$2"
cat "$transcript"

expected=(
  '^Дневник — Masha'
  '^Что знает page tab'
  '^Быстрый ответ — не дольше: 6 с spin button'
  '^Знает по неделям'
  '^Знает на конец недели: .* — 0\.$'
  '^Сложение'
  '^Знает 0 из 21 примера при пределе 0 \(±0 за неделю\)'
  '^0 плюс 1 равно 1: не встречался; выше предела\.$'
  '^плюс 0 column header 0 плюс 0 равно 0: (учит|ошибка|не встречался)'
  '^Вычитание'
  '^1 минус 0 равно 1: не встречался; выше предела\.$'
  '^1 минус 1 равно 0: (учит|ошибка|не встречался)'
)
# shellcheck source=reader-expect.sh
. "$here/reader-expect.sh"
expect_in_order "$transcript" "${expected[@]}"
echo "ok: the reader said the map's cells"
