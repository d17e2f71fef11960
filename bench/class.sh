#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The class window over two class folders made by the generator, each journal a snapshot as
# the trainer writes one (VACUUM INTO, rollback mode): a class (30 computers, 100,000 answers
# each, 25 children) and a school (1,000 computers, 5,000 answers each, 40 classes). Prints
# figures and never fails on them. The window and the command line's export of each folder are
# measured on the cores CORES names (as taskset takes them, e.g. CORES=0,1 for a school's
# computer of two cores), the folders made on all of them.
# Usage: bench/class.sh [class|school|both] [RUNS]   (BUILD_DIR picks the build folder)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=bench/prelude.sh
source bench/prelude.sh
which=${1:-both}
runs=${2:-3}
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4

bench_build make_journal class_view_bench trimbola-diary
on_cores=()
if [ -n "${CORES:-}" ]; then
    on_cores=(taskset -c "$CORES")
    echo "measured on cores $CORES"
fi

# export_class FOLDER RUNS: the command line's export of the whole folder, median of the runs
export_class() {
    local folder=$1 times=()
    for ((r = 0; r < $2; r++)); do
        local start end
        start=$(date +%s%N)
        "${on_cores[@]}" "$build/diary/trimbola-diary" --export "$tmp/class.csv" --class "$folder"
        end=$(date +%s%N)
        times+=($(((end - start) / 1000000)))
    done
    local sorted
    sorted=$(printf '%s\n' "${times[@]}" | sort -n | tr '\n' ' ')
    echo "--export --class: ${sorted}ms ($(wc -l <"$tmp/class.csv") lines)"
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export MAKE_JOURNAL=$build/bench/make_journal TMP_JOURNALS=$tmp

# make_folder FOLDER SNAPSHOTS ANSWERS CLASS_SIZE CHILDREN_PER_COMPUTER COMPUTERS_PER_CLASS
make_folder() {
    local folder=$1 snapshots=$2 answers=$3 size=$4 per=$5 computers=$6
    mkdir -p "$folder"
    local start
    start=$(date +%s)
    for ((k = 0; k < snapshots; k++)); do
        local class=$((k / computers)) names=""
        for ((j = 0; j < per; j++)); do
            names+="${names:+,}Ученик $((class * size + (k * 3 + j) % size))"
        done
        printf '%s\t%s\t%s\n' "$k" "$names" "$folder"
    done | xargs -P "$jobs" -d '\n' -n 1 bash -c '
        IFS=$'"'\t'"' read -r k names folder <<<"$0"
        journal=$TMP_JOURNALS/live-$k.sqlite3
        "$MAKE_JOURNAL" "$journal" '"$answers"' --players "$names" --days 365 \
            --computer "PC$k" --seed "$k" >/dev/null
        sqlite3 "$journal" "VACUUM INTO '"'"'$folder/PC$k-school.trimbola.sqlite3'"'"'"
        rm -f "$journal"'
    echo "$snapshots snapshots of $answers answers in $(du -sm "$folder" | cut -f1) MiB," \
         "made in $(($(date +%s) - start)) s"
}

export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
if [ "$which" = class ] || [ "$which" = both ]; then
    echo "== a class: 30 computers, 25 children"
    make_folder "$tmp/class" 30 100000 25 8 30
    "${on_cores[@]}" "$build/bench/class_view_bench" "$tmp/class" "$runs"
    export_class "$tmp/class" "$runs"
    rm -rf "$tmp/class"
fi
if [ "$which" = school ] || [ "$which" = both ]; then
    echo "== a school: 1,000 computers, 40 classes of 25"
    make_folder "$tmp/school" 1000 5000 25 5 25
    "${on_cores[@]}" "$build/bench/class_view_bench" "$tmp/school" "$runs"
    export_class "$tmp/school" "$runs"
fi
