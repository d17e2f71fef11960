#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a built tree, unpacks it into a scratch root and checks that
# the files are in place, the dependencies were computed and lintian finds no error.
# Usage: check-deb.sh BUILD_DIR SCRATCH_DIR VERSION
set -euo pipefail
build=$1
scratch=$2
expected_version=$3
id=io.github.vexmoor.Trimbola

rm -rf "$scratch"
mkdir -p "$scratch/root"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/pkg" >"$scratch/cpack.log" 2>&1 || {
  cat "$scratch/cpack.log"
  exit 1
}
debs=("$scratch"/pkg/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "expected one .deb, found: ${debs[*]}"; exit 1; }
deb=${debs[0]}
dpkg -x "$deb" "$scratch/root"

failed=0
expect() {
  if [ ! "$1" "$scratch/root/$2" ]; then
    echo "missing or wrong: /$2"
    failed=1
  fi
}
expect -x usr/bin/trimbola
expect -x usr/bin/trimbola-diary
expect -f usr/share/applications/$id.desktop
expect -f usr/share/applications/$id.Diary.desktop
expect -f usr/share/icons/hicolor/scalable/apps/$id.svg
expect -f usr/share/icons/hicolor/scalable/apps/$id.Diary.svg
expect -f usr/share/metainfo/$id.metainfo.xml
expect -f usr/share/doc/trimbola/copyright
expect -f usr/share/doc/trimbola/changelog.gz
expect -f usr/share/man/man1/trimbola.1.gz

# The changelog's newest entry names the version being packaged, which carries the build.
version=$(dpkg-deb -f "$deb" Version)
if [ "$version" != "$expected_version" ]; then
  echo "the package is version $version, the build is $expected_version"
  failed=1
fi
logged=$(gzip -dc "$scratch/root/usr/share/doc/trimbola/changelog.gz" 2>/dev/null |
  sed -n '1s/^trimbola (\([^)]*\)).*/\1/p')
if [ "$logged" != "$version" ]; then
  echo "packaging/changelog starts with version '$logged', the package is $version"
  failed=1
fi

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libc6 libqt6core6 libqt6widgets6 libsqlite3-0 libspeechd2; do
  case ",$depends" in
    *[,\ ]$lib[\ ,]* | *[,\ ]$lib) ;;
    *) echo "Depends lacks $lib"; failed=1 ;;
  esac
done

# The voices are the server's and its modules': recommended, so the trainer installs without.
recommends=$(dpkg-deb -f "$deb" Recommends)
for voice in speech-dispatcher speech-dispatcher-espeak-ng; do
  case ",$recommends," in
    *[,\ ]$voice,*) ;;
    *) echo "Recommends lacks $voice"; failed=1 ;;
  esac
done

# Nothing beyond the program, its desktop files and its documents goes into the package.
extra=$(cd "$scratch/root" && find . -type f | grep -v -E "^\./usr/(bin/trimbola(-diary)?|share/(applications|icons/hicolor/scalable/apps|metainfo)/$id\.[A-Za-z.]+|share/doc/trimbola/(copyright|changelog\.gz)|share/man/man1/trimbola\.1\.gz)$" || true)
if [ -n "$extra" ]; then
  echo "unexpected files in the package:"
  echo "$extra"
  failed=1
fi

# Errors fail, and so does any hardening that lintian finds missing (its hardening tags are
# only informational); everything else is shown so that a new tag is seen.
lintian_status=0
lintian --fail-on error --display-info "$deb" >"$scratch/lintian.log" 2>&1 || lintian_status=$?
grep -v 'running with root privileges' "$scratch/lintian.log" || true
if [ $lintian_status -ne 0 ]; then
  echo "lintian failed ($lintian_status)"
  failed=1
fi
if grep -q ' hardening-' "$scratch/lintian.log"; then
  echo "the program is built without some of the release hardening"
  failed=1
fi
exit $failed
