#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates trimbola.ico from the SVG icon (needs librsvg2-bin and icoutils). The .ico is kept
# in the repository so that a Windows build needs neither tool.
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
small=()
for size in 16 20 24 32 40 48 64; do
  rsvg-convert -w "$size" -h "$size" io.github.vexmoor.Trimbola.svg -o "$tmp/$size.png"
  small+=("$tmp/$size.png")
done
rsvg-convert -w 256 -h 256 io.github.vexmoor.Trimbola.svg -o "$tmp/256.png"
# The 256-pixel image stays PNG-compressed inside the .ico, as Windows Vista and later read it.
icotool -c -o trimbola.ico "${small[@]}" -r "$tmp/256.png"
