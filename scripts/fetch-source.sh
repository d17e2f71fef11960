#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fetches one of Debian's source packages for the builds for Windows and unpacks it into
# WORK/src. It comes through a private source list and state folder: deb-src entries for the
# archives apt already uses, so the user's apt configuration stays as it is. apt checks their
# signatures with the keys it trusts; an archive without sources, or with a key of its own that
# only the user's entry names, fails its update and is passed over.
#
#   scripts/fetch-source.sh PACKAGE VERSION WORK    # progress on stderr
set -euo pipefail

package=${1:?usage: scripts/fetch-source.sh PACKAGE VERSION WORK}
version=${2:?usage: scripts/fetch-source.sh PACKAGE VERSION WORK}
work=${3:?usage: scripts/fetch-source.sh PACKAGE VERSION WORK}
log() { printf '%s\n' "$*" >&2; }

apt_dir=$work/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/parts" "$apt_dir/cache/archives/partial"
apt-get indextargets --no-release-info --format '$(TARGET_OF) $(REPO_URI) $(RELEASE) $(COMPONENT)' |
  awk '$1 == "deb" { print "deb-src " $2 " " $3 " " $4 }' | sort -u >"$apt_dir/sources.list"
if [ ! -s "$apt_dir/sources.list" ]; then
  log "apt has no archive configured to fetch the $package source package from"
  exit 1
fi
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
          -o "APT::Sandbox::User=$(id -un)")
apt-get "${apt_opts[@]}" -q update >&2 || log "Some archives have no sources; going on with the rest"
(cd "$work" && apt-get "${apt_opts[@]}" -q source --download-only "$package" >&2)
dsc=$(ls "$work/${package}_$version"*.dsc 2>/dev/null) || {
  log "The archives offer no $package $version source package"
  exit 1
}
dpkg-source -x "$dsc" "$work/src" >"$work/unpack.log" 2>&1 || { cat "$work/unpack.log" >&2; exit 1; }
