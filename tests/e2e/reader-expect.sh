# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# What the checks of the screen-reader tests share. Sourced by reader.sh, diary-reader.sh and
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

# expect_own_connection SPEECHD_LOG: speech-dispatcher's log at LogLevel 5 shows the trainer's
# own connection setting priority MESSAGE, and no client ever stopping every client's speech.
expect_own_connection() {
  local log=$1 fd
  fd=$(sed -n 's/.* \([0-9]\+\):DATA:|SET SELF CLIENT_NAME "[^:]*:trimbola:main".*/\1/p' "$log" | head -n1)
  if [[ -z $fd ]]; then
    echo "FAIL: the trainer never connected to speech-dispatcher" >&2
    exit 1
  fi
  if ! grep -q " $fd:DATA:|SET SELF PRIORITY MESSAGE" "$log"; then
    echo "FAIL: the trainer's connection never set priority MESSAGE" >&2
    exit 1
  fi
  if grep -qE ":DATA:\|(CANCEL|STOP|PAUSE) ALL" "$log"; then
    echo "FAIL: a client silenced every client:" >&2
    grep -E ":DATA:\|(CANCEL|STOP|PAUSE) ALL" "$log" >&2
    exit 1
  fi
  if grep -E " $fd:DATA:\|SET SELF PRIORITY" "$log" | grep -qv "PRIORITY MESSAGE"; then
    echo "FAIL: the trainer's connection set another priority" >&2
    exit 1
  fi
}
