#!/usr/bin/env bash
# Plays one sandbox placement script twice, in a window under a virtual X display and
# headless: a faction tab and a unit button through the UI, then taps on the blue area through
# the arena's camera. Both runs must place the same army and end with the same pose hash, so a
# headless run plays a script exactly as a window does. A small window, so a two-core machine
# keeps up.
set -u
ragtag=$1
content=$2
test_name=window_placement
# shellcheck source=window_test_setup.sh
source "$(dirname "$0")/window_test_setup.sh"

{
  printf 'size 640 360\nwait 90\ntap-ui BattleScreen/Bottom/Factions/Nature\nwait 2\ntap-ui BattleScreen/Bottom/Units/Unit2\nwait 2\n'
  for y in 215 250 285; do
    for x in 125 250 375 500; do printf 'tap %s %s\nwait 1\n' "$x" "$y"; done
  done
  printf 'wait 30\nquit\n'
} >"$work/place.txt"
args=(--content "$content" --scene arena3 --sandbox --script "$work/place.txt" --pose-hash)
xvfb-run -a -s "-screen 0 1280x720x24" "$ragtag" --data-dir "$work/window" "${args[@]}" >"$work/window.out" 2>&1 ||
  fail "window run exited $?: $(cat "$work/window.out")"
cat "$work/window.out"
"$ragtag" --headless --data-dir "$work/headless" "${args[@]}" >"$work/headless.out" 2>&1 ||
  fail "headless run exited $?: $(cat "$work/headless.out")"
cat "$work/headless.out"

window=$(sed -n 's/^ragtag: \(pose hash after .*\)$/\1/p' "$work/window.out")
headless=$(sed -n 's/^  \(pose hash after .*\)$/\1/p' "$work/headless.out")
[ -n "$window" ] || fail "the window run printed no pose hash"
[ "$window" = "$headless" ] || fail "window: $window; headless: $headless"
grep -q "sounds started:.*sounds/spawn.wav 12" "$work/window.out" || fail "the window run did not place twelve units"
grep -q "^  blue army: 12 units: [A-Za-z]* x12$" "$work/headless.out" || fail "the headless run did not place twelve units"
for ui in Factions/Nature Units/Unit2; do
  w=$(grep "tap-ui BattleScreen/Bottom/$ui at" "$work/window.out")
  h=$(grep "tap-ui BattleScreen/Bottom/$ui at" "$work/headless.out")
  [ -n "$w" ] && [ "$w" = "$h" ] || fail "$ui was tapped at different points: window \"$w\", headless \"$h\""
done
echo "window_placement: ok ($headless)"
