#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Regenerates trimbola-wizard.bmp, the picture on the installer's finish page (164 x 314, the
# size the installer kit's page shows unscaled), from the SVG icon: the icon on a pale field of
# its own colour. Needs librsvg2-bin and python3. Kept in the repository, like the .ico, so that
# a Windows build needs neither.
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
rsvg-convert -w 128 -h 128 io.github.vexmoor.Trimbola.svg -o "$tmp/icon.png"
python3 - "$tmp/icon.png" trimbola-wizard.bmp <<'PY'
import struct
import sys
import zlib

WIDTH, HEIGHT = 164, 314
FIELD = (0xEE, 0xF5, 0xFF)  # RGB
ICON_LEFT, ICON_TOP = 18, 72


def read_png(path):
    """The pixels of an 8-bit RGBA PNG, as rows of (r, g, b, a)."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    at, chunks, header = 8, [], None
    while at < len(data):
        length, kind = struct.unpack_from(">I4s", data, at)
        body = data[at + 8 : at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert depth == 8 and colour == 6 and interlace == 0, "an 8-bit RGBA PNG"
    raw, stride, prior, rows = zlib.decompress(b"".join(chunks)), width * 4, bytearray(width * 4), []
    for y in range(height):
        kind, row = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1 : (y + 1) * (stride + 1)])
        for i in range(stride):
            a = row[i - 4] if i >= 4 else 0
            b, c = prior[i], prior[i - 4] if i >= 4 else 0
            if kind == 1:
                row[i] = (row[i] + a) & 255
            elif kind == 2:
                row[i] = (row[i] + b) & 255
            elif kind == 3:
                row[i] = (row[i] + ((a + b) >> 1)) & 255
            elif kind == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(row[x * 4 : x * 4 + 4]) for x in range(width)])
        prior = row
    return rows


icon = read_png(sys.argv[1])
picture = [[FIELD] * WIDTH for _ in range(HEIGHT)]
for y, row in enumerate(icon):
    for x, (r, g, b, a) in enumerate(row):
        under = picture[ICON_TOP + y][ICON_LEFT + x]
        picture[ICON_TOP + y][ICON_LEFT + x] = tuple(
            (top * a + bottom * (255 - a) + 127) // 255 for top, bottom in zip((r, g, b), under))
# A 24-bit BMP, bottom-up, each row padded to four bytes.
padding = (-WIDTH * 3) % 4
pixels = b"".join(
    b"".join(bytes((b, g, r)) for r, g, b in row) + b"\0" * padding for row in reversed(picture))
with open(sys.argv[2], "wb") as out:
    out.write(b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54))
    out.write(struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(pixels), 2835, 2835, 0, 0))
    out.write(pixels)
PY
