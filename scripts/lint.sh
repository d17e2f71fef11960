#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# clang-tidy with the repository's .clang-tidy over the product code; any finding fails.
# The native build's compile_commands.json covers all but the Windows-only sources, which are
# checked against the cross build's when its folder is given.
# Usage: scripts/lint.sh NATIVE_BUILD [WINDOWS_BUILD]
set -euo pipefail
cd "$(dirname "$0")/.."

native=${1:?usage: scripts/lint.sh NATIVE_BUILD [WINDOWS_BUILD]}
windows=${2:-}
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 6 ] && jobs=6

# An unreadable .clang-tidy makes clang-tidy fall back to its defaults without failing.
if ! config_errors=$(clang-tidy --dump-config 2>&1 >/dev/null) || [ -n "$config_errors" ]; then
  echo "clang-tidy cannot read .clang-tidy:"
  echo "$config_errors"
  exit 1
fi

sources=$(git -c safe.directory="$PWD" ls-files -- 'quiz/*.cpp' 'journal/*.cpp' 'settings/*.cpp' 'controls/*.cpp' \
  'ui/*.cpp' 'platform/*.cpp' 'diary/*.cpp')

# The product sources that a build's compilation database compiles.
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
    xargs -0 -P "$jobs" -n 1 clang-tidy -p "$db" --quiet "${options[@]}" >"$log" 2>/dev/null; then
    cat "$log"
    failed=1
  fi
}

native_list=$(compiled_in "$native")
mapfile -t native_files <<<"$native_list"
if [ -z "$native_list" ]; then
  echo "$native/compile_commands.json compiles none of the product's sources"
  exit 1
fi
tidy "$native" -- "${native_files[@]}"
checked=${#native_files[@]}

if [ -n "$windows" ]; then
  windows_list=$(compiled_in "$windows")
  windows_files=()
  while IFS= read -r f; do
    [ -n "$f" ] && ! grep -qxF "$f" <<<"$native_list" && windows_files+=("$f")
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

echo "clang-tidy: $checked files in $(($(date +%s) - start)) s"
if [ "$failed" -ne 0 ]; then
  echo "clang-tidy found the faults above"
fi
exit $failed
