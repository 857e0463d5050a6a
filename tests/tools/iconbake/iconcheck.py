#!/usr/bin/env python3
"""Checks on a baked unit picture (standard library only; PNG reading from tests/app).

  iconcheck.py icon FILE SIZE       a SIZE x SIZE icon of a whole standing unit
  iconcheck.py portrait FILE SIZE   a SIZE x SIZE portrait cut at the waist

Both: 8-bit RGBA; the four corners fully see-through; the centre covered by opaque pixels of
many shades; the blue team colour on a good part of the unit and no red team colour; every
faint pixel (the outline's and the shadow's soft edge) dark, never a light fringe. An icon
keeps a clear margin on all four sides and fills most of the height; a portrait keeps its
top margin and runs off the bottom edge.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "app"))
import pngcheck  # noqa: E402


def fail(path, why):
    sys.exit(f"iconcheck: {path}: {why}")


def check(kind, path, size):
    w, h, rows = pngcheck.load(path)
    if (w, h) != (size, size):
        fail(path, f"is {w}x{h}, expected {size}x{size}")
    px = lambda x, y: tuple(rows[y][x * 4:x * 4 + 4])

    corner = max(4, size // 32)
    for cx, cy in ((0, 0), (w - corner, 0), (0, h - corner), (w - corner, h - corner)):
        for y in range(cy, cy + corner):
            for x in range(cx, cx + corner):
                if px(x, y)[3] != 0:
                    fail(path, f"corner pixel {x},{y} is not see-through: {px(x, y)}")

    centre = [px(x, y) for y in range(int(h * 0.35), int(h * 0.65)) for x in range(int(w * 0.45), int(w * 0.55))]
    opaque = [p for p in centre if p[3] == 255]
    if len(opaque) < 0.5 * len(centre):
        fail(path, f"only {len(opaque)} of {len(centre)} centre pixels are opaque: is the unit there?")
    shades = {p[:3] for p in opaque}
    if len(shades) < 30:
        fail(path, f"the centre has only {len(shades)} shades: a flat picture, not a lit unit")

    everything = [px(x, y) for y in range(h) for x in range(w)]
    solid = [p for p in everything if p[3] == 255]
    blue = sum(1 for r, g, b, _ in solid if b > 90 and b > 1.35 * r and b > g + 25)
    red = sum(1 for r, g, b, _ in solid if r > 120 and r > 1.8 * g and r > 1.8 * b)
    if blue < 0.05 * len(solid):
        fail(path, f"{blue} of {len(solid)} opaque pixels are team blue: the blue team look is missing")
    if red > 0.005 * len(solid):
        fail(path, f"{red} opaque pixels are team red: the unit is in the wrong team's look")
    for r, g, b, a in everything:
        if 0 < a < 128 and 0.299 * r + 0.587 * g + 0.114 * b > 90:
            fail(path, f"a faint edge pixel is light ({r}, {g}, {b}, alpha {a}): a fringe around the unit")

    covered = [y for y in range(h) if any(rows[y][x * 4 + 3] for x in range(w))]
    top, bottom = covered[0], covered[-1]
    cols = [x for x in range(w) if any(rows[y][x * 4 + 3] for y in range(h))]
    left, right = cols[0], cols[-1]
    margin = size // 40
    if top < margin or left < margin or right > w - 1 - margin:
        fail(path, f"the unit touches the edge (covered {left}..{right} x {top}..{bottom}): cropped")
    if kind == "icon":
        if bottom > h - 1 - margin:
            fail(path, f"the feet touch the lower edge (row {bottom}): cropped")
        if bottom - top < 0.6 * h:
            fail(path, f"the unit covers only rows {top}..{bottom}: too small for its icon")
    else:
        if bottom != h - 1:
            fail(path, f"nothing reaches the lower edge (last row {bottom}): a portrait is cut at the waist")
        if top > 0.2 * h:
            fail(path, f"the head starts at row {top}: too far down for a portrait")
    print(f"iconcheck: {path}: {w}x{h} {kind}, rows {top}..{bottom}, columns {left}..{right}, "
          f"{len(solid)} opaque pixels, {blue} blue, {len(shades)} shades in the centre")


if __name__ == "__main__":
    if len(sys.argv) != 4 or sys.argv[1] not in ("icon", "portrait"):
        sys.exit(__doc__)
    check(sys.argv[1], sys.argv[2], int(sys.argv[3]))
