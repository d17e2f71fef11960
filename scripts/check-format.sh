#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every C++ file of the repository follows .clang-format, and every source file opens with its
# licence identifier. Changes nothing; fails with the list of files to fix.
set -euo pipefail
cd "$(dirname "$0")/.."

files=$(git -c safe.directory="$PWD" ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
unformatted=()
while IFS= read -r file; do
  [ -f "$file" ] || continue
  clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done <<<"$files"

failed=0
if [ ${#unformatted[@]} -gt 0 ]; then
  echo "not formatted as .clang-format asks (clang-format -i FILE):"
  printf '  %s\n' "${unformatted[@]}"
  failed=1
fi
scripts/add-spdx.sh --check || failed=1
[ $failed -eq 0 ] && echo "format and licence lines: all files pass"
exit $failed
