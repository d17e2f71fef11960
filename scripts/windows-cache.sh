# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts that build a library for Windows once per user: the cache's folder, the
# build's name from its version and the content of the scripts behind it, the lock that lets two
# runs at once build it once, and a work folder that goes unless the build is renamed into place.
#
#   windows_cache NAME VERSION MARKER [FILE...]   # sets prefix and work, or prints the prefix
#                                                 # and exits when MARKER is already there
#   windows_cache_done NAME                       # moves work/install to prefix, drops stale builds

log() { printf '%s\n' "$*" >&2; }

windows_cache() {
  local name=$1 version=$2 marker=$3 here hash
  shift 3
  here=$(dirname "${BASH_SOURCE[0]}")
  # What fetches the source, this preamble and the files the build reads count too.
  hash=$(cat "$0" "$here/fetch-source.sh" "${BASH_SOURCE[0]}" "$@" | sha256sum | cut -c1-12)
  cache=${XDG_CACHE_HOME:-$HOME/.cache}/trimbola
  prefix=$cache/$name-$version-$hash
  cache_version=$version
  if [ -f "$prefix/$marker" ]; then
    echo "$prefix"
    exit 0
  fi
  mkdir -p "$cache"
  exec 9>"$cache/$name-$version.lock"
  flock 9
  if [ -f "$prefix/$marker" ]; then
    echo "$prefix"
    exit 0
  fi
  work=$(mktemp -d "$cache/$name-$version-build.XXXXXX")
  trap 'rm -rf "$work"' EXIT
}

windows_cache_done() {
  local name=$1 old
  mv "$work/install" "$prefix"
  # Builds by earlier versions of the scripts are stale now.
  for old in "$cache/$name-$cache_version"-*; do
    case $old in "$prefix" | "$cache/$name-$cache_version"-build.* | *.lock) ;; *) rm -rf "$old" ;; esac
  done
  echo "$prefix"
}
