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
script_hash=$(sha256sum "${BASH_SOURCE[0]}" | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/trimbola
prefix=$cache/sqlite-$version-$script_hash
log() { printf '%s\n' "$*" >&2; }

if [ -f "$prefix/lib/libsqlite3.a" ]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache"
# Two test runs at once build it once: the second waits here and then finds it.
exec 9>"$cache/sqlite-$version.lock"
flock 9
if [ -f "$prefix/lib/libsqlite3.a" ]; then
  echo "$prefix"
  exit 0
fi

started=$SECONDS
work=$(mktemp -d "$cache/sqlite-$version-build.XXXXXX")
trap 'rm -rf "$work"' EXIT
log "Building SQLite $version for Windows in $work"

# The source package comes as Qt's does: a private source list and state folder with deb-src
# entries for the archives apt already uses, checked with the keys apt trusts, so the user's
# apt configuration stays as it is.
apt_dir=$work/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/parts" "$apt_dir/cache/archives/partial"
apt-get indextargets --no-release-info --format '$(TARGET_OF) $(REPO_URI) $(RELEASE) $(COMPONENT)' |
  awk '$1 == "deb" { print "deb-src " $2 " " $3 " " $4 }' | sort -u >"$apt_dir/sources.list"
if [ ! -s "$apt_dir/sources.list" ]; then
  log "apt has no archive configured to fetch the sqlite3 source package from"
  exit 1
fi
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
          -o "APT::Sandbox::User=$(id -un)")
apt-get "${apt_opts[@]}" -q update >&2 || log "Some archives have no sources; going on with the rest"
(cd "$work" && apt-get "${apt_opts[@]}" -q source --download-only sqlite3 >&2)
dsc=$(ls "$work"/sqlite3_"$version"*.dsc 2>/dev/null) || {
  log "The archives offer no sqlite3 $version source package"
  exit 1
}
dpkg-source -x "$dsc" "$work/src" >"$work/unpack.log" 2>&1 || { cat "$work/unpack.log" >&2; exit 1; }

# The one-file form is generated from the full source with tclsh; the build machine's compiler
# runs the generators, MinGW compiles the result.
{
  cd "$work/src"
  ./configure --disable-tcl
  make sqlite3.c
  # The journal needs no extensions loaded at run time; threads are serialised by SQLite.
  x86_64-w64-mingw32-gcc-posix -O2 -DNDEBUG -DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DEFAULT_MEMSTATUS=0 -c sqlite3.c -o sqlite3.o
  x86_64-w64-mingw32-ar rcs libsqlite3.a sqlite3.o
} >"$work/build.log" 2>&1 || { tail -n 60 "$work/build.log" >&2; exit 1; }

mkdir -p "$work/install/include" "$work/install/lib" "$work/install/licenses"
cp "$work/src/sqlite3.h" "$work/src/sqlite3ext.h" "$work/install/include/"
cp "$work/src/libsqlite3.a" "$work/install/lib/"
cp "$work/src/debian/copyright" "$work/install/licenses/sqlite-debian-copyright.txt"
printf 'SQLite %s for Windows: %d s\n' "$version" $((SECONDS - started)) >"$work/install/build-times.txt"
log "$(cat "$work/install/build-times.txt")"

mv "$work/install" "$prefix"
# Builds by earlier versions of this script are stale now.
for old in "$cache"/sqlite-"$version"-*; do
  case $old in "$prefix" | "$cache"/sqlite-"$version"-build.* | *.lock) ;; *) rm -rf "$old" ;; esac
done
echo "$prefix"
