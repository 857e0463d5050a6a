#!/usr/bin/env python3
"""Checks on the game's screenshots for the end-to-end tests (standard library only).

  pngcheck.py varied W H FILE...        each FILE is a WxH RGBA PNG showing a picture
  pngcheck.py changed A B X Y HALF       fraction of pixels in the strip around (X, Y), HALF
                                         pixels to each side and 5 rows up and down, that differ
                                         clearly between A and B; printed, exit 0
"""
import struct
import sys
import zlib


def load(path):
    """Width, height and rows of RGBA bytes of an 8-bit RGBA PNG."""
    try:
        data = open(path, "rb").read()
    except OSError:
        sys.exit(f"pngcheck: {path} was not written")
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"pngcheck: {path} is not a PNG")
    pos, idat, w, h, depth, ctype = 8, b"", 0, 0, 0, 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    if depth != 8 or ctype != 6:
        sys.exit(f"pngcheck: {path} has depth {depth} colour type {ctype}, expected 8-bit RGBA")
    raw = zlib.decompress(idat)
    stride = w * 4 + 1
    prev = bytearray(w * 4)
    rows = []
    for y in range(h):
        f = raw[y * stride]
        row = bytearray(raw[y * stride + 1:(y + 1) * stride])
        for i in range(len(row)):
            a = row[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if f == 1:
                row[i] = (row[i] + a) & 255
            elif f == 2:
                row[i] = (row[i] + b) & 255
            elif f == 3:
                row[i] = (row[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(row)
        prev = row
    return w, h, rows


def varied(width, height, paths):
    for path in paths:
        w, h, rows = load(path)
        if (w, h) != (width, height):
            sys.exit(f"pngcheck: {path} is {w}x{h}, expected {width}x{height}")
        colours = {bytes(rows[y][x * 4:x * 4 + 3]) for y in range(0, h, 16) for x in range(0, w, 16)}
        if len(colours) < 200:
            sys.exit(f"pngcheck: {path} looks blank ({len(colours)} distinct colours in the samples)")
        print(f"pngcheck: {path}: {w}x{h}, {len(colours)} distinct colours sampled")


def changed(a, b, x, y, half):
    _, _, ra = load(a)
    _, _, rb = load(b)
    total = differ = 0
    for row in range(y - 5, y + 6):
        for col in range(x - half, x + half + 1):
            pa = ra[row][col * 4:col * 4 + 3]
            pb = rb[row][col * 4:col * 4 + 3]
            total += 1
            differ += max(abs(p - q) for p, q in zip(pa, pb)) > 48
    print(f"{differ / total:.3f}")


if __name__ == "__main__":
    if len(sys.argv) >= 5 and sys.argv[1] == "varied":
        varied(int(sys.argv[2]), int(sys.argv[3]), sys.argv[4:])
    elif len(sys.argv) == 7 and sys.argv[1] == "changed":
        changed(sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5]), int(sys.argv[6]))
    else:
        sys.exit(__doc__)
