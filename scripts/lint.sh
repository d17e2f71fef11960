#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# clang-tidy over the program's sources, its tests and its benchmarks; any finding fails. The
# .clang-tidy nearest to a file applies: tests/ and bench/ fit the checks to their code.
# A source is checked with the compilation database of each build that compiles it: the native
# build's for everything it builds, the cross build's for the Windows-only sources and for every
# source of the programs that holds a preprocessor condition, itself or in a header of ours it
# includes. The others read the same to both compilers; checking them twice would double the
# time. The static analyser does not run over window code (the .clang-tidy of ui/, controls/,
# diary/window/ and diary/report/), nor over tests, where the sanitizer build runs them.
# A source whose check passed before, with exactly the same input, is not checked again: see
# scripts/tidy-cached.py.
# Usage: scripts/lint.sh [--windows-only] NATIVE_BUILD [WINDOWS_BUILD]
# --windows-only checks only what the cross build adds, for a run that checked the native part
# before the cross build was there.
set -euo pipefail
cd "$(dirname "$0")/.."

usage="usage: scripts/lint.sh [--windows-only] NATIVE_BUILD [WINDOWS_BUILD]"
native_part=yes
if [ "${1:-}" = --windows-only ]; then
  native_part=no
  shift
fi
native=${1:?$usage}
windows=${2:-}
if [ "$native_part" = no ] && [ -z "$windows" ]; then
  echo "$usage" >&2
  exit 2
fi
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 6 ] && jobs=6

# An unreadable .clang-tidy makes clang-tidy fall back to its defaults without failing.
for config in .clang-tidy */.clang-tidy */*/.clang-tidy; do
  [ -f "$config" ] || continue
  if ! config_errors=$(clang-tidy --dump-config "${config%.clang-tidy}lint.cpp" -- 2>&1 >/dev/null) ||
    [ -n "$config_errors" ]; then
    echo "clang-tidy cannot read $config:"
    echo "$config_errors"
    exit 1
  fi
done

# Every tracked source that a build compiles: a new folder is checked without being listed here.
sources=$(git -c safe.directory="$PWD" ls-files -- '*.cpp')

# The sources that a build's compilation database compiles.
compiled_in() {
  local db=$1/compile_commands.json f
  if [ ! -f "$db" ]; then
    echo "no $db: configure that build first" >&2
    return 1
  fi
  while IFS= read -r f; do
    if grep -qF "\"file\": \"$PWD/$f\"" "$db"; then
      echo "$f"
    fi
  done <<<"$sources"
}

# Whether the file, or a header of ours that it includes, holds #if, #ifdef, #ifndef or #elif.
declare -A conditional=()
has_condition() {
  local file=$1 header
  if [ -z "${conditional[$file]+set}" ]; then
    conditional[$file]=no # an include cycle ends here
    if grep -qE '^[[:space:]]*#[[:space:]]*(if|ifdef|ifndef|elif)\b' "$file"; then
      conditional[$file]=yes
    else
      while IFS= read -r header; do
        if [ -f "$header" ] && has_condition "$header"; then
          conditional[$file]=yes
          break
        fi
      done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
    fi
  fi
  [ "${conditional[$file]}" = yes ]
}

log=$(mktemp)
trap 'rm -f "$log"' EXIT
failed=0
start=$(date +%s)

# Usage: tidy BUILD [CLANG-TIDY OPTION...] -- FILE...
# clang-tidy reports on stdout; its stderr only counts the warnings it suppressed.
tidy() {
  local db=$1 options=()
  shift
  while [ "$1" != -- ]; do
    options+=("$1")
    shift
  done
  shift
  [ $# -gt 0 ] || return 0
  if ! printf '%s\0' "$@" |
    xargs -0 -P "$jobs" -n 1 scripts/tidy-cached.py "$db" "${options[@]}" -- >"$log" 2>/dev/null; then
    echo "== clang-tidy with $db/compile_commands.json:"
    cat "$log"
    failed=1
  fi
}

native_list=$(compiled_in "$native")
mapfile -t native_files <<<"$native_list"
if [ -z "$native_list" ]; then
  echo "$native/compile_commands.json compiles none of the sources"
  exit 1
fi
checked=0
if [ "$native_part" = yes ]; then
  tidy "$native" -- "${native_files[@]}"
  checked=${#native_files[@]}
fi

if [ -n "$windows" ]; then
  windows_list=$(compiled_in "$windows")
  windows_files=()
  while IFS= read -r f; do
    # A test's conditions hold only what the cross build's own warnings already check.
    if [ -n "$f" ] && { ! grep -qxF "$f" <<<"$native_list" ||
      { [[ $f != tests/* ]] && has_condition "$f"; }; }; then
      windows_files+=("$f")
    fi
  done <<<"$windows_list"
  # clang does not find MinGW's C++ library by itself: hand it the cross compiler's folders.
  # sed stops at the first command itself: "| head -n 1" would end it with SIGPIPE, which
  # pipefail turns into a failure of the whole check once the database is large.
  cxx=$(sed -n '/^ *"command": /{s/^ *"command": "\([^ ]*\) .*/\1/p;q}' "$windows/compile_commands.json")
  search=$("$cxx" -E -x c++ -v /dev/null 2>&1 | sed -n '/^#include <...>/,/^End of search/p')
  extra=()
  while IFS= read -r dir; do
    extra+=("--extra-arg=-isystem$dir")
  done < <(grep '/c++' <<<"$search" | sed 's/^ *//')
  tidy "$windows" "${extra[@]}" -- "${windows_files[@]}"
  checked=$((checked + ${#windows_files[@]}))
fi

echo "clang-tidy: $checked checks of a source in $(($(date +%s) - start)) s"
if [ "$failed" -ne 0 ]; then
  echo "clang-tidy found the faults above"
fi
exit $failed
