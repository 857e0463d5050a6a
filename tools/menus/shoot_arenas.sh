#!/usr/bin/env bash
# Takes the small arena pictures of the main menu's sandbox panel: each battle arena opened in
# a 640x360 window (under a virtual display when there is none) at quality 2, one screenshot
# after the camera has settled, the upper part of the band between the battle screen's bars
# cut out at 16:9 and shrunk to 256x144 into content/sprites/arenas/arenaN.png.
#
#   bash tools/menus/shoot_arenas.sh [path/to/ragtag]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
ragtag=${1:-$root/build/app/ragtag}
out=$root/content/sprites/arenas
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
printf 'size 640 360\nwait 40\nscreenshot shot\nquit\n' >"$work/script.txt"
run=()
if [ -z "${DISPLAY:-}" ]; then run=(xvfb-run -a -s "-screen 0 1280x720x24"); fi
for n in 1 2 3 4 5 6 7 8 9; do
  mkdir -p "$work/$n"
  LIBGL_ALWAYS_SOFTWARE=1 "${run[@]}" "$ragtag" --content "$root/content" --data-dir "$work/$n" --scene "arena$n" \
    --level 1 --quality 2 --script "$work/script.txt" --screenshot-dir "$work/$n" >"$work/$n.log" 2>&1 ||
    { cat "$work/$n.log"; exit 1; }
  python3 - "$work/$n/shot.png" "$out/arena$n.png" "$root/tests/app" <<'PY'
import struct, sys, zlib
sys.path.insert(0, sys.argv[3])
from pngcheck import load  # tests/app/pngcheck.py: width, height, RGBA rows

w, h, rows = load(sys.argv[1])
# The battle screen's bars cover the top 150 and the bottom 180 of its 1080 reference rows;
# of the band between them the upper part shows the field, the red army and the scenery (the
# lower part is mostly the blue placement area).
top = round(h * 150 / 1080)
band = round((h - top - round(h * 180 / 1080)) * 0.62)
width = band * 16 // 9
left = (w - width) // 2
ow, oh = 256, 144
out = []
for y in range(oh):
    y0, y1 = top + y * band // oh, top + (y + 1) * band // oh
    line = bytearray([0])
    for x in range(ow):
        x0, x1 = left + x * width // ow, left + (x + 1) * width // ow
        n = (y1 - y0) * (x1 - x0)
        for c in range(3):
            line.append(sum(rows[yy][xx * 4 + c] for yy in range(y0, y1) for xx in range(x0, x1)) // n)
    out.append(bytes(line))


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", ow, oh, 8, 2, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(b"".join(out), 9)) + chunk(b"IEND", b"")
open(sys.argv[2], "wb").write(png)
PY
  echo "wrote $out/arena$n.png"
done
