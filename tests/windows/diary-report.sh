#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The weekly report of the portable ZIP's TrimbolaDiary.exe under Wine, as poppler's tools read
# the PDF: a page per player of a journal make_journal.exe wrote, the last completed week by
# default, A4 under a Russian locale and Letter under an American one (the user's locale's paper
# size), every font embedded.
# Usage: diary-report.sh PORTABLE_ZIP MAKE_JOURNAL_EXE   (WINEPREFIX set)
set -euo pipefail
zip=$1 make_journal=$2
: "${WINEPREFIX:?a throw-away Wine prefix}"
export WINEDEBUG=-all
unset LC_ALL LC_PAPER TZ
probe=unused
# shellcheck source=portable-drive.sh
. "$(dirname "$0")/portable-drive.sh"

# Wine takes the user's locale from LANG; glibc reads it from locales made here, so that no
# system locale is needed.
locales=$unpacked/locales
mkdir -p "$locales"
for name in ru_RU en_US; do
  localedef -i "$name" -f UTF-8 "$locales/$name.UTF-8" 2>/dev/null ||
    [ -d "$locales/$name.UTF-8" ] || fail "localedef cannot make $name.UTF-8"
done
export LOCPATH=$locales

journal=$unpacked/journal.sqlite3
LANG=C.UTF-8 wine "$make_journal" "$(winepath -w "$journal")" 4000 --days 30 >/dev/null ||
  fail "make_journal.exe failed"

report() { # LANG FILE [ARGUMENT...]
  local lang=$1 file=$2
  shift 2
  LANG=$lang wine "$folder/TrimbolaDiary.exe" --report "$(winepath -w "$file")" \
    --journal "$(winepath -w "$journal")" "$@" || fail "the report to $file failed"
  [ -s "$file" ] || fail "no $file"
}
field() { pdfinfo "$1" | sed -n "s/^$2: *//p"; }
text() { pdftotext -layout "$1" - | tr -s ' '; }

# The last completed week, by the local calendar.
monday=$(date -d "$(date +%F) -$(( $(date +%u) - 1 + 7 )) days" +%d.%m.%Y)
sunday=$(date -d "$(date +%F) -$(date +%u) days" +%d.%m.%Y)

russian=$unpacked/неделя.pdf
report ru_RU.UTF-8 "$russian"
[ "$(field "$russian" Pages)" = 2 ] || fail "pages: $(field "$russian" Pages), not one per player"
[ "$(field "$russian" 'Page size')" = "595 x 842 pts (A4)" ] ||
  fail "Russian paper: $(field "$russian" 'Page size')"
words=$(text "$russian")
for expected in "Аня" "Boris" "$monday – $sunday" "Выучил(а) за неделю" "Повторить" \
                "Время игры" "Сразу верно" "Дневник Тримболы · Версия 1.1"; do
  grep -qF -- "$expected" <<<"$words" || fail "no '$expected' in the report"
done
pdffonts "$russian" | tail -n +3 | awk '{ if ($(NF-4) != "yes") bad = 1 } END { exit bad }' ||
  fail "a font is not embedded: $(pdffonts "$russian")"
[ "$(pdffonts "$russian" | tail -n +3 | wc -l)" -ge 1 ] || fail "no fonts at all"

american=$unpacked/week.pdf
report en_US.UTF-8 "$american" --week 2026-W53 --player Boris
[ "$(field "$american" Pages)" = 1 ] || fail "one player's pages: $(field "$american" Pages)"
[ "$(field "$american" 'Page size')" = "612 x 792 pts (letter)" ] ||
  fail "American paper: $(field "$american" 'Page size')"
grep -qF "28.12.2026 – 03.01.2027" <<<"$(text "$american")" || fail "not the week asked for"
report en_US.UTF-8 "$american" --page a4
[ "$(field "$american" 'Page size')" = "595 x 842 pts (A4)" ] || fail "--page a4 not taken"
echo "the Windows program's reports: A4 and Letter as the locale says, fonts embedded"
