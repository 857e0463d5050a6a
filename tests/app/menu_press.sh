#!/usr/bin/env bash
# Plays the game from its start-up scene in a window under a virtual X display, with an input
# script that waits for the main menu, presses its first button, holds, and lets go; that
# opens the level grid, whose back button brings the main panel again. Checks that the
# screenshots show a picture, that the button shrank while held and is back at its size with
# the panel, and that the menu music started once and each of the two buttons clicked.
set -u
ragtag=$1
content=$2
here=$(dirname "$0")
test_name=menu_press
# shellcheck source=window_test_setup.sh
source "$here/window_test_setup.sh"

cat >"$work/script.txt" <<'SCRIPT'
# a small window at plain quality, so a two-core machine keeps up
size 640 360
# the splash, then the menu's opening
wait-seconds 2.5
screenshot before
press-ui Canvas/Buttons/Campaign
wait 12
screenshot pressed
release
wait 40
tap-ui Canvas/Levels/Back
wait 40
screenshot released
quit
SCRIPT
xvfb-run -a -s "-screen 0 1280x720x24" "$ragtag" --content "$content" --data-dir "$work/data" --quality 0 \
  --script "$work/script.txt" --screenshot-dir "$work/shots" >"$work/out" 2>&1 || fail "run exited $?: $(cat "$work/out")"
cat "$work/out"

point=$(sed -n 's/^ragtag: script: press-ui Canvas\/Buttons\/Campaign at (\([0-9]*\), \([0-9]*\))$/\1 \2/p' "$work/out")
[ -n "$point" ] || fail "the script did not press the Campaign button"
read -r x y <<<"$point"

python3 "$here/pngcheck.py" varied 640 360 "$work/shots/before.png" "$work/shots/pressed.png" \
  "$work/shots/released.png" || exit 1

# The strip through the button: its ends lie outside the shrunk button.
half=70
pressed=$(python3 "$here/pngcheck.py" changed "$work/shots/before.png" "$work/shots/pressed.png" "$x" "$y" $half) || exit 1
released=$(python3 "$here/pngcheck.py" changed "$work/shots/before.png" "$work/shots/released.png" "$x" "$y" $half) || exit 1
echo "menu_press: button strip changed by $pressed while held, $released after release"
awk -v p="$pressed" 'BEGIN { exit !(p >= 0.10) }' || fail "the button did not shrink while held ($pressed of the strip changed)"
awk -v r="$released" 'BEGIN { exit !(r <= 0.04) }' || fail "the button did not grow back after release ($released changed)"

grep -q "sounds started:.*sounds/bgm.wav 1" "$work/out" || fail "the menu music did not start once"
grep -q "sounds started:.*sounds/click.wav 2" "$work/out" || fail "the click sound did not play once per button"
echo "menu_press: ok"
