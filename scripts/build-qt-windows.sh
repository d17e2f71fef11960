#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Qt for 64-bit Windows (MinGW-w64, posix threads) from Debian's qt6-base source package,
# with only what the trainer needs, and prints the install prefix on stdout. The result is kept in
# a per-user cache named after the Qt version and this script's content, so later runs (and the
# test command) reuse it; a build is renamed into place only when complete.
#
#   scripts/build-qt-windows.sh [-j JOBS]    # progress on stderr, the prefix on stdout
set -euo pipefail

version=6.4.2
jobs=$(nproc 2>/dev/null || echo 2)
if [ "${1:-}" = -j ] && [ -n "${2:-}" ]; then jobs=$2; fi

here=$(dirname "${BASH_SOURCE[0]}")
# What fetches the source counts too.
script_hash=$(cat "${BASH_SOURCE[0]}" "$here/fetch-source.sh" | sha256sum | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/trimbola
prefix=$cache/qt-$version-$script_hash
log() { printf '%s\n' "$*" >&2; }

if [ -f "$prefix/lib/cmake/Qt6/Qt6Config.cmake" ]; then
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache"
# Two test runs at once build it once: the second waits here and then finds it.
exec 9>"$cache/qt-$version.lock"
flock 9
if [ -f "$prefix/lib/cmake/Qt6/Qt6Config.cmake" ]; then
  echo "$prefix"
  exit 0
fi

work=$(mktemp -d "$cache/qt-$version-build.XXXXXX")
trap 'rm -rf "$work"' EXIT
log "Building Qt $version for Windows in $work (log: build.log there while it runs)"

"$here/fetch-source.sh" qt6-base "$version" "$work"

cat >"$work/toolchain.cmake" <<'EOF'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF

# Core, Gui, Widgets and Test; the windows and offscreen platforms and the Vista style. Every
# third-party library is Qt's bundled copy, so nothing from the build machine leaks in.
features_off=(
  network sql xml dbus printsupport concurrent vulkan opengles2 opengles3 openvg egl
  direct2d directwrite3 tabletevent zstd icu pkg_config
  system_zlib system_png system_jpeg system_freetype system_harfbuzz system_pcre2
  system_doubleconversion system_textmarkdownreader jpeg gif
  sql_sqlite androiddeployqt windeployqt macdeployqt
  # Parts of Gui and Widgets the trainer never uses, left out to shorten the build.
  graphicsview graphicseffect effects mdiarea dockwidget wizard splashscreen systemtrayicon
  sessionmanager calendarwidget datetimeedit fontdialog colordialog errormessage keysequenceedit
  fontcombobox lcdnumber dial commandlinkbutton toolbox columnview datawidgetmapper
  treewidget listwidget tablewidget textbrowser syntaxhighlighter
  undocommand undostack undogroup undoview pdf textodfwriter textmarkdownreader textmarkdownwriter
  movie
)
cmake_opts=(
  -G Ninja -S "$work/src" -B "$work/build"
  -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake"
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
  -DCMAKE_INSTALL_PREFIX="$work/install"
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DQT_BUILD_TOOLS_WHEN_CROSSCOMPILING=OFF
  -DINPUT_opengl=no -DINPUT_freetype=qt
  -DFEATURE_freetype=ON -DFEATURE_testlib=ON -DFEATURE_widgets=ON -DFEATURE_gui=ON
  -DFEATURE_style_windowsvista=ON
)
for f in "${features_off[@]}"; do cmake_opts+=("-DFEATURE_$f=OFF"); done

{
  cmake "${cmake_opts[@]}"
  cmake --build "$work/build" -j "$jobs"
  cmake --install "$work/build"
} >"$work/build.log" 2>&1 || { tail -n 60 "$work/build.log" >&2; exit 1; }

for needed in bin/Qt6Core.dll bin/Qt6Gui.dll bin/Qt6Widgets.dll bin/Qt6Test.dll \
              plugins/platforms/qwindows.dll plugins/platforms/qoffscreen.dll \
              plugins/styles/qwindowsvistastyle.dll; do
  if [ ! -f "$work/install/$needed" ]; then
    log "The Qt build has no $needed"
    exit 1
  fi
done

# Qt's licence texts go with every package of the program; Debian's copyright file says which
# text covers which part, the bundled libraries included.
mkdir -p "$work/install/licenses"
for text in LGPL-3.0-only GPL-3.0-only GPL-2.0-only Qt-GPL-exception-1.0 BSD-3-Clause MIT; do
  cp "$work/src/LICENSES/$text.txt" "$work/install/licenses/"
done
cp "$work/src/src/3rdparty/freetype/docs/FTL.TXT" "$work/install/licenses/FreeType-FTL.txt"
cp "$work/src/debian/copyright" "$work/install/licenses/debian-copyright.txt"

# CPU time of everything above, to size the build for slower machines.
times >"$work/times.txt"
read -r child_user child_sys < <(tail -n 1 "$work/times.txt")
printf 'Qt %s for Windows, built with -j %s: CPU time %s user, %s system\n' \
  "$version" "$jobs" "$child_user" "$child_sys" >"$work/install/build-times.txt"
log "$(cat "$work/install/build-times.txt")"

mv "$work/install" "$prefix"
# Builds by earlier versions of this script are stale now.
for old in "$cache"/qt-"$version"-*; do
  case $old in "$prefix" | "$cache"/qt-"$version"-build.*) ;; *) rm -rf "$old" ;; esac
done
echo "$prefix"
