#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The knowledge map: one player of a million answers over ten years, from the journal and from
# answers already read; then a class folder as bench/class.sh makes one (30 computers, 100,000
# answers each, 25 children), its map from the answers the class view holds. Prints figures and
# never fails on them.
# Usage: bench/facts.sh [player|class|both] [RUNS]   (BUILD_DIR picks the build folder)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=bench/prelude.sh
source bench/prelude.sh
which=${1:-both}
runs=${2:-5}
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4

bench_build make_journal fact_map_bench

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

if [ "$which" = player ] || [ "$which" = both ]; then
    echo "== one player, a million answers"
    journal=$build/bench/million-one-player.sqlite3
    if [ ! -f "$journal" ]; then
        "$build/bench/make_journal" "$journal.part" 1000000 --players "Аня" >&2
        mv "$journal.part" "$journal"
    fi
    "$build/bench/fact_map_bench" --journal "$journal" "$runs"
fi
if [ "$which" = class ] || [ "$which" = both ]; then
    echo "== a class: 30 computers of 100,000 answers, 25 children"
    start=$(date +%s)
    mkdir -p "$tmp/class"
    for ((k = 0; k < 30; k++)); do
        names=""
        for ((j = 0; j < 8; j++)); do
            names+="${names:+,}Ученик $(((k * 3 + j) % 25))"
        done
        printf '%s\t%s\n' "$k" "$names"
    done | MAKE_JOURNAL=$build/bench/make_journal TMP_JOURNALS=$tmp \
        xargs -P "$jobs" -d '\n' -n 1 bash -c '
        IFS=$'"'\t'"' read -r k names <<<"$0"
        journal=$TMP_JOURNALS/live-$k.sqlite3
        "$MAKE_JOURNAL" "$journal" 100000 --players "$names" --days 365 --computer "PC$k" \
            --seed "$k" >/dev/null
        sqlite3 "$journal" "VACUUM INTO '"'"'$TMP_JOURNALS/class/PC$k-school.trimbola.sqlite3'"'"'"
        rm -f "$journal"'
    echo "folder made in $(($(date +%s) - start)) s"
    "$build/bench/fact_map_bench" --class "$tmp/class" "$runs"
fi
