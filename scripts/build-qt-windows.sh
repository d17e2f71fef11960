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
toolchain=$(realpath "$here/../cmake/mingw-w64.cmake")
# shellcheck source=windows-cache.sh
. "$here/windows-cache.sh"
windows_cache qt "$version" lib/cmake/Qt6/Qt6Config.cmake "$toolchain"
log "Building Qt $version for Windows in $work (log: build.log there while it runs)"

"$here/fetch-source.sh" qt6-base "$version" "$work"

# Core, Gui, Widgets, PrintSupport and Test; the windows and offscreen platforms and the Vista
# style. Every third-party library is Qt's bundled copy, so nothing from the build machine leaks in.
features_off=(
  # DirectWrite's font engine is built only with Direct2D; the print engine would link to it.
  network sql xml dbus concurrent vulkan opengles2 opengles3 openvg egl
  direct2d directwrite directwrite3 tabletevent zstd icu pkg_config
  system_zlib system_png system_jpeg system_freetype system_harfbuzz system_pcre2
  system_doubleconversion system_textmarkdownreader jpeg gif
  sql_sqlite androiddeployqt windeployqt macdeployqt
  # Parts of Gui and Widgets the programs never use, left out to shorten the build (the print
  # preview draws its pages in a graphics view, the print dialog has a date field, the weekly page
  # is written as PDF).
  graphicseffect effects mdiarea dockwidget wizard splashscreen systemtrayicon
  sessionmanager fontdialog colordialog errormessage keysequenceedit
  fontcombobox lcdnumber dial commandlinkbutton toolbox columnview datawidgetmapper
  treewidget listwidget tablewidget textbrowser syntaxhighlighter
  undocommand undostack undogroup undoview textodfwriter textmarkdownreader textmarkdownwriter
  movie
)
cmake_opts=(
  -G Ninja -S "$work/src" -B "$work/build"
  -DCMAKE_TOOLCHAIN_FILE="$toolchain"
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
  -DCMAKE_INSTALL_PREFIX="$work/install"
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DQT_BUILD_TOOLS_WHEN_CROSSCOMPILING=OFF
  -DINPUT_opengl=no -DINPUT_freetype=qt
  -DFEATURE_freetype=ON -DFEATURE_testlib=ON -DFEATURE_widgets=ON -DFEATURE_gui=ON
  -DFEATURE_style_windowsvista=ON
  -DFEATURE_printsupport=ON -DFEATURE_pdf=ON -DFEATURE_graphicsview=ON
  -DFEATURE_printdialog=ON -DFEATURE_printpreviewwidget=ON -DFEATURE_printpreviewdialog=ON
)
for f in "${features_off[@]}"; do cmake_opts+=("-DFEATURE_$f=OFF"); done

# Chained: errexit does not hold inside a list that ends in ||.
{
  cmake "${cmake_opts[@]}" &&
    cmake --build "$work/build" -j "$jobs" &&
    cmake --install "$work/build"
} >"$work/build.log" 2>&1 || { tail -n 60 "$work/build.log" >&2; exit 1; }

for needed in bin/Qt6Core.dll bin/Qt6Gui.dll bin/Qt6Widgets.dll bin/Qt6PrintSupport.dll bin/Qt6Test.dll \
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

windows_cache_done qt
