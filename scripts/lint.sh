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
product=(quiz settings controls ui platform)

# An unreadable .clang-tidy makes clang-tidy fall back to its defaults without failing.
if ! config_errors=$(clang-tidy --dump-config 2>&1 >/dev/null) || [ -n "$config_errors" ]; then
  echo "clang-tidy cannot read .clang-tidy:"
  echo "$config_errors"
  exit 1
fi

# The sources of the product that a compilation database compiles.
compiled_in() {
  local db=$1/compile_commands.json
  [ -f "$db" ] || { echo "no $db: configure that build first" >&2; return 1; }
  git ls-files -- "${product[@]/%//*.cpp}" | while read -r f; do
    if grep -qF "\"file\": \"$PWD/$f\"" "$db"; then
      echo "$f"
    fi
  done
}

log=$(mktemp)
trap 'rm -f "$log"' EXIT
failed=0
start=$(date +%s)

# clang-tidy reports on stdout; stderr only counts the warnings it suppressed.
tidy() {
  local db=$1
  shift
  xargs -r -P "$jobs" -n 1 clang-tidy -p "$db" --quiet "$@" >"$log" 2>/dev/null || {
    cat "$log"
    failed=1
  }
}

mapfile -t native_files < <(compiled_in "$native")
printf '%s\n' "${native_files[@]}" | tidy "$native"
checked=${#native_files[@]}

if [ -n "$windows" ]; then
  windows_files=()
  for f in $(compiled_in "$windows"); do
    printf '%s\n' "${native_files[@]}" | grep -qxF "$f" || windows_files+=("$f")
  done
  # clang does not find MinGW's C++ library by itself: hand it the cross compiler's folders.
  cxx=$(sed -n 's/^ *"command": "\([^ ]*\) .*/\1/p' "$windows/compile_commands.json" | head -n 1)
  extra=()
  while read -r dir; do
    extra+=("--extra-arg=-isystem$dir")
  done < <("$cxx" -E -x c++ -v /dev/null 2>&1 | sed -n '/^#include <...>/,/^End of search/p' |
    grep '/c++' | sed 's/^ *//')
  printf '%s\n' "${windows_files[@]}" | tidy "$windows" "${extra[@]}"
  checked=$((checked + ${#windows_files[@]}))
fi

echo "clang-tidy: $checked files in $(($(date +%s) - start)) s"
if [ "$failed" -ne 0 ]; then
  echo "clang-tidy found the faults above"
fi
exit $failed
