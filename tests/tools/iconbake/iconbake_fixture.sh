#!/usr/bin/env bash
# Bakes the fixture unit under a virtual display into a scratch folder and checks both
# pictures (iconcheck.py), that nothing else was written, that a second bake gives the same
# bytes (the pose is the authored one, no physics step), and the tool's messages for an
# unknown unit and for a machine without any OpenGL (SDL's dummy video driver has none; its
# offscreen driver would still find Mesa's, so "no display" alone is not enough).
set -u
bake=$1
content=$2
test_name=iconbake_fixture
# shellcheck source=../../app/window_test_setup.sh
source "$(dirname "$0")/../../app/window_test_setup.sh"
here=$(dirname "$0")

run() { xvfb-run -a -s "-screen 0 1280x720x24" "$bake" "$content" "$@"; }

run --out "$work/first" >"$work/out1" 2>&1 || fail "the bake exited $?: $(cat "$work/out1")"
cat "$work/out1"
grep -q "^Probe: sprites/units/Probe.png 256x256, sprites/units/Probe_portrait.png 512x512$" "$work/out1" ||
  fail "no report line for the fixture unit: $(cat "$work/out1")"
written=$(cd "$work/first" && find . -type f | sort | tr '\n' ' ')
[ "$written" = "./sprites/units/Probe.png ./sprites/units/Probe_portrait.png " ] ||
  fail "expected exactly the two pictures, found: $written"
python3 "$here/iconcheck.py" icon "$work/first/sprites/units/Probe.png" 256 || exit 1
python3 "$here/iconcheck.py" portrait "$work/first/sprites/units/Probe_portrait.png" 512 || exit 1

run --only Probe --out "$work/second" >"$work/out2" 2>&1 || fail "the second bake exited $?: $(cat "$work/out2")"
for f in Probe.png Probe_portrait.png; do
  cmp -s "$work/first/sprites/units/$f" "$work/second/sprites/units/$f" || fail "$f differs between two bakes"
done

if run --only Nobody --out "$work/third" >"$work/out3" 2>&1; then fail "an unknown unit must fail"; fi
grep -q 'the catalogue has no unit record named "Nobody"' "$work/out3" || fail "unknown unit message: $(cat "$work/out3")"

if env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy "$bake" "$content" --out "$work/fourth" >"$work/out4" 2>&1; then
  fail "without OpenGL the bake must fail"
fi
grep -q "needs an OpenGL 3.3 context" "$work/out4" || fail "no-GL message: $(cat "$work/out4")"
grep -q "xvfb-run" "$work/out4" || fail "the no-GL message should say how to run it: $(cat "$work/out4")"
[ ! -e "$work/fourth" ] || fail "a failed bake wrote files"
echo "iconbake_fixture: ok"
