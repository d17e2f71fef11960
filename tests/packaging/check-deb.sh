#!/usr/bin/env bash
# Builds the Debian package from a built tree, unpacks it into a scratch root and checks that
# the files are in place and the dependencies were computed.
# Usage: check-deb.sh BUILD_DIR SCRATCH_DIR
set -euo pipefail
build=$1
scratch=$2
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
expect -f usr/share/applications/$id.desktop
expect -f usr/share/icons/hicolor/scalable/apps/$id.svg
expect -f usr/share/metainfo/$id.metainfo.xml

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libc6 libqt6core6 libqt6widgets6; do
  case ",$depends" in
    *[,\ ]$lib[\ ,]* | *[,\ ]$lib) ;;
    *) echo "Depends lacks $lib"; failed=1 ;;
  esac
done

# Nothing beyond the program and its desktop files goes into the package.
extra=$(cd "$scratch/root" && find . -type f | grep -v -E "^\./usr/(bin/trimbola|share/(applications|icons/hicolor/scalable/apps|metainfo)/$id\.[a-z.]+)$" || true)
if [ -n "$extra" ]; then
  echo "unexpected files in the package:"
  echo "$extra"
  failed=1
fi
exit $failed
