#!/usr/bin/env python3
"""Checks on the game's screenshots for the end-to-end tests (standard library only).

  pngcheck.py varied W H FILE...        each FILE is a WxH RGBA PNG showing a picture
  pngcheck.py changed A B X Y HALF       fraction of pixels in the strip around (X, Y), HALF
                                         pixels to each side and 5 rows up and down, that differ
                                         clearly between A and B; printed, exit 0
  pngcheck.py upright FILE              FILE shows an outdoor scene the right way up: its top
                                         rows are sky (bluish or bright), its bottom rows ground
                                         (darker and less blue than the top)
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


def band_mean(rows, w, first, last):
    """Mean R, G, B over rows first..last-1, sampling every 8th pixel."""
    total = [0, 0, 0]
    n = 0
    for y in range(first, last):
        row = rows[y]
        for x in range(0, w, 8):
            for c in range(3):
                total[c] += row[x * 4 + c]
            n += 1
    return [t / n for t in total]


def upright(path):
    w, h, rows = load(path)
    band = max(1, h // 10)
    top = band_mean(rows, w, 0, band)
    bottom = band_mean(rows, w, h - band, h)
    print(f"pngcheck: {path}: top rows RGB {top[0]:.0f} {top[1]:.0f} {top[2]:.0f}, "
          f"bottom rows {bottom[0]:.0f} {bottom[1]:.0f} {bottom[2]:.0f}")
    luma = lambda c: 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]
    # Sky and haze have about as much blue as red and green; grass, earth and shadow have far
    # less. A bright band counts as sky too (a sun-washed horizon).
    sky_like = lambda c: (c[2] >= 0.8 * max(c[0], c[1]) and luma(c) >= 90) or luma(c) >= 220
    if not sky_like(top):
        sys.exit(f"pngcheck: {path}: the top rows are not sky-like (neither bluish nor bright)")
    if sky_like(bottom) and luma(bottom) + 30 > luma(top):
        sys.exit(f"pngcheck: {path}: the bottom rows look like sky, not ground; is the picture upside down?")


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
    elif len(sys.argv) == 3 and sys.argv[1] == "upright":
        upright(sys.argv[2])
    elif len(sys.argv) == 7 and sys.argv[1] == "changed":
        changed(sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5]), int(sys.argv[6]))
    else:
        sys.exit(__doc__)
