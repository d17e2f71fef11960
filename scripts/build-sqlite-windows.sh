#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds SQLite for 64-bit Windows (MinGW-w64, posix threads) as a static library from Debian's
# sqlite3 source package and prints its folder (include/, lib/libsqlite3.a) on stdout. Cached
# per user like Qt (scripts/build-qt-windows.sh), named after the version and this script's
# content; a build is renamed into place only when complete.
#
#   scripts/build-sqlite-windows.sh    # progress on stderr, the folder on stdout
set -euo pipefail

version=3.40.1
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=windows-cache.sh
. "$here/windows-cache.sh"
windows_cache sqlite "$version" lib/libsqlite3.a

started=$SECONDS
log "Building SQLite $version for Windows in $work"

"$here/fetch-source.sh" sqlite3 "$version" "$work"

# The one-file form is generated from the full source with tclsh; the build machine's compiler
# runs the generators, MinGW compiles the result.
# Chained: errexit does not hold inside a list that ends in ||.
# The journal needs no extensions loaded at run time; threads are serialised by SQLite.
{
  cd "$work/src" &&
    ./configure --disable-tcl &&
    make sqlite3.c &&
    x86_64-w64-mingw32-gcc-posix -O2 -DNDEBUG -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION \
      -DSQLITE_DEFAULT_MEMSTATUS=0 -c sqlite3.c -o sqlite3.o &&
    x86_64-w64-mingw32-ar rcs libsqlite3.a sqlite3.o
} >"$work/build.log" 2>&1 || { tail -n 60 "$work/build.log" >&2; exit 1; }

mkdir -p "$work/install/include" "$work/install/lib" "$work/install/licenses"
cp "$work/src/sqlite3.h" "$work/src/sqlite3ext.h" "$work/install/include/"
cp "$work/src/libsqlite3.a" "$work/install/lib/"
cp "$work/src/debian/copyright" "$work/install/licenses/sqlite-debian-copyright.txt"
printf 'SQLite %s for Windows: %d s\n' "$version" $((SECONDS - started)) >"$work/install/build-times.txt"
log "$(cat "$work/install/build-times.txt")"

windows_cache_done sqlite
