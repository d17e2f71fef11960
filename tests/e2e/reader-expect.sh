# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# What the checks of the screen-reader tests share. Sourced by reader.sh and
# reader-languages.sh.

# expect_in_order TRANSCRIPT PATTERN...: the reader said a line matching each extended regular
# expression, in this order, with anything between them; a line is what follows the time. Sets
# said (the lines) and matched (the line number of each pattern's match); fails with the first
# pattern not found.
expect_in_order() {
  local transcript=$1 at=0 pattern
  shift
  mapfile -t said < <(cut -f2- "$transcript")
  matched=()
  for pattern in "$@"; do
    while ((at < ${#said[@]})) && ! grep -qE -- "$pattern" <<<"${said[at]}"; do
      at=$((at + 1))
    done
    if ((at == ${#said[@]})); then
      echo "FAIL: the reader did not say /$pattern/ after the lines before it" >&2
      exit 1
    fi
    matched+=("$at")
    at=$((at + 1))
  done
}
