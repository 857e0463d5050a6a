#!/usr/bin/env bash
# Runs the real executable in a window under a virtual X display: once with --frames (the last
# frame saved), once with an input script that taps, presses a key and takes two screenshots.
# Every PNG must exist, have the window's size and show a picture (many distinct colours).
set -u
ragtag=$1
content=$2
fail() { echo "window_screenshot: $*"; exit 1; }
command -v xvfb-run >/dev/null || fail "xvfb-run is missing; tools/install-deps.sh installs it (package xvfb)"
command -v python3 >/dev/null || fail "python3 is needed to read the PNGs"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LIBGL_ALWAYS_SOFTWARE=1
# In sanitizer builds: the software GL driver and D-Bus keep process-lifetime allocations in
# libraries that are unloaded before exit, which the leak checker reports without names. Memory
# errors are still caught; leaks of our own code are checked by the unit suites.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

run() { xvfb-run -a -s "-screen 0 1280x720x24" "$ragtag" --content "$content" --data-dir "$work/data" "$@"; }

run --scene mainmenu --frames 20 --quality 2 --screenshot-dir "$work/frames" >"$work/out1" 2>&1 ||
  fail "frames run exited $?: $(cat "$work/out1")"
cat "$work/out1"

cat >"$work/script.txt" <<'SCRIPT'
# tap the middle of the screen, press a key, shoot before and after a quality change
wait 5
tap 640 360
screenshot first
wait-seconds 0.2
key Space
screenshot second
quit
SCRIPT
run --scene mainmenu --quality 1 --script "$work/script.txt" --screenshot-dir "$work/script" >"$work/out2" 2>&1 ||
  fail "script run exited $?: $(cat "$work/out2")"
cat "$work/out2"

# A bad script names its line and stops before any window opens.
printf 'wait 1\nwobble\n' >"$work/bad.txt"
if run --script "$work/bad.txt" >"$work/out3" 2>&1; then fail "a bad script must fail"; fi
grep -q "bad.txt:2: unknown command \"wobble\"" "$work/out3" || fail "bad script message: $(cat "$work/out3")"

python3 - "$work/frames/frame-20.png" "$work/script/first.png" "$work/script/second.png" <<'PY' || exit 1
import struct, sys, zlib
for path in sys.argv[1:]:
    try:
        data = open(path, "rb").read()
    except OSError:
        sys.exit(f"window_screenshot: {path} was not written")
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"window_screenshot: {path} is not a PNG")
    pos, idat, w = 8, b"", 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    if (w, h) != (1280, 720) or depth != 8 or ctype != 6:
        sys.exit(f"window_screenshot: {path} is {w}x{h} depth {depth} type {ctype}, expected 1280x720 RGBA")
    raw = zlib.decompress(idat)
    stride = w * 4 + 1
    # Sample every 16th pixel of every 16th row (row filters undone only where needed: take
    # unfiltered rows; stb writes a filter byte per row, so decode the filters properly).
    prev = bytearray(w * 4)
    colours = set()
    for y in range(h):
        f = raw[y * stride]
        row = bytearray(raw[y * stride + 1:(y + 1) * stride])
        for i in range(len(row)):
            a = row[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if f == 1: row[i] = (row[i] + a) & 255
            elif f == 2: row[i] = (row[i] + b) & 255
            elif f == 3: row[i] = (row[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = row
        if y % 16 == 0:
            for x in range(0, w, 16):
                colours.add(bytes(row[x * 4:x * 4 + 3]))
    if len(colours) < 200:
        sys.exit(f"window_screenshot: {path} looks blank ({len(colours)} distinct colours in the samples)")
    print(f"window_screenshot: {path}: {w}x{h}, {len(colours)} distinct colours sampled")
PY
echo "window_screenshot: ok"
