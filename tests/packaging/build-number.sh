#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The version cmake/BuildNumber.cmake gives a tree: 1.1.N for a repository with its whole
# history (N its commits), the unnumbered marker for a shallow clone, for a tree without a
# repository and for one unpacked inside another repository.
# Usage: build-number.sh CMAKE BUILD_NUMBER_CMAKE SCRATCH_DIR
set -euo pipefail
cmake=$1 script=$2 scratch=$3
rm -rf "$scratch"
mkdir -p "$scratch"
export GIT_AUTHOR_NAME=t GIT_AUTHOR_EMAIL=t@example.org GIT_COMMITTER_NAME=t
export GIT_COMMITTER_EMAIL=t@example.org GIT_CONFIG_NOSYSTEM=1 HOME=$scratch

failed=0
expect() {
  local tree=$1 wanted=$2 got
  got=$("$cmake" -DSOURCE_DIR="$tree" -DBASE_VERSION=1.1 -P "$script" 2>&1)
  if [ "$got" != "$wanted" ]; then
    echo "FAIL: $tree is '$got', expected '$wanted'"
    failed=1
  fi
}

whole=$scratch/whole
git init -q "$whole"
for n in 1 2 3; do
  echo "$n" >"$whole/file"
  git -C "$whole" add file
  git -C "$whole" commit -qm "commit $n"
done
expect "$whole" 1.1.3

git clone -q --depth 1 "file://$whole" "$scratch/shallow"
expect "$scratch/shallow" 1.1.0~unnumbered

mkdir "$scratch/archive"
git -C "$whole" archive HEAD | tar -x -C "$scratch/archive"
expect "$scratch/archive" 1.1.0~unnumbered

mkdir "$whole/unpacked"
expect "$whole/unpacked" 1.1.0~unnumbered

[ "$failed" = 0 ] && echo "ok: numbered with the whole history, marked without it"
