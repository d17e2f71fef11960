#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Puts the licence identifier at the top of every source file that lacks it, in the file's own
# comment form, after a shebang or an XML declaration. A second run changes nothing.
# Usage: scripts/add-spdx.sh          add the line where it is missing
#        scripts/add-spdx.sh --check  change nothing; list the files without it and fail
set -euo pipefail
cd "$(dirname "$0")/.."

id='SPDX-License-Identifier: GPL-3.0-or-later'
check=false
[ "${1:-}" = --check ] && check=true

# The line a file should carry, or nothing for files that are not source (data, pictures,
# configuration of tools, the CI entry point).
line_for() {
  case $1 in
    .ci/*) ;;
    *.cpp | *.h | *.h.in | *.rc.in) printf '%s\n' "// $id" ;;
    CMakeLists.txt | */CMakeLists.txt | *.cmake | *.sh | Makefile | */pre-commit | *.desktop)
      printf '%s\n' "# $id" ;;
    *.ui | *.xml | *.xml.in | *.svg | *.manifest | *.manifest.in) printf '%s\n' "<!-- $id -->" ;;
    *.1 | *.1.in) printf '%s\n' ".\\\" $id" ;;
  esac
}

# A shebang or an XML declaration has to stay the first line.
keeps_first_line() {
  local first
  IFS= read -r first <"$1" || true
  case $first in
    '#!'* | '<?xml'*) return 0 ;;
    *) return 1 ;;
  esac
}

insert() {
  local file=$1 line=$2 tmp first
  tmp=$(mktemp)
  if keeps_first_line "$file"; then
    IFS= read -r first <"$file" || true
    { printf '%s\n%s\n' "$first" "$line"; tail -n +2 "$file"; } >"$tmp"
  else
    { printf '%s\n' "$line"; cat "$file"; } >"$tmp"
  fi
  cat "$tmp" >"$file" # keeps the file's mode
  rm -f "$tmp"
}

# Bash reads a script as it runs it, so the work sits in a function that is read whole before
# it starts: the script may rewrite its own first lines.
main() {
  local files
  files=$(git -c safe.directory="$PWD" ls-files --cached --others --exclude-standard)
  missing=()
  while IFS= read -r file; do
    [ -f "$file" ] || continue
    line=$(line_for "$file")
    [ -n "$line" ] || continue
    if head -n 2 "$file" | grep -qxF -- "$line"; then
      continue
    fi
    if $check; then
      missing+=("$file")
    elif head -n 2 "$file" | grep -q 'SPDX-License-Identifier:'; then
      missing+=("$file") # another identifier: left for a person to decide
    else
      insert "$file" "$line"
      echo "added: $file"
    fi
  done <<<"$files"

  if [ ${#missing[@]} -gt 0 ]; then
    echo "without the line '$id' at the top:"
    printf '  %s\n' "${missing[@]}"
    $check && echo "run scripts/add-spdx.sh to add it"
    return 1
  fi
}

{ main "$@"; exit; }
