#!/usr/bin/env bash
# Runs the real executable in a window under a virtual X display: once with --frames (the last
# frame saved), once with an input script that taps, presses a key and takes two screenshots.
# Every PNG must exist, have the window's size and show a picture (many distinct colours); the
# main menu's frame must be the right way up (sky at the top, ground at the bottom). A script
# that ends without quit hands over to the player, and --frames still ends that run. Bad
# script lines fail the run and name themselves, found before the window opens or as they run.
set -u
ragtag=$1
content=$2
test_name=window_screenshot
# shellcheck source=window_test_setup.sh
source "$(dirname "$0")/window_test_setup.sh"

run() { xvfb-run -a -s "-screen 0 1280x720x24" "$ragtag" --content "$content" --data-dir "$work/data" "$@"; }

run --scene mainmenu --frames 20 --quality 2 --screenshot-dir "$work/frames" >"$work/out1" 2>&1 ||
  fail "frames run exited $?: $(cat "$work/out1")"
cat "$work/out1"

cat >"$work/script.txt" <<'SCRIPT'
# tap the middle of the screen, shoot, press a key, shoot again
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

# A script without quit: once it has run, the player has the controls; --frames ends the run.
printf 'wait 3\nscreenshot early\n' >"$work/open.txt"
run --scene mainmenu --quality 0 --frames 12 --script "$work/open.txt" --screenshot-dir "$work/open" >"$work/out4" 2>&1 ||
  fail "open-ended script run exited $?: $(cat "$work/out4")"
grep -q "script finished; the player has the controls" "$work/out4" || fail "the script did not hand over: $(cat "$work/out4")"
grep -q "^ragtag: 12 frames on mainmenu" "$work/out4" || fail "--frames 12 did not end the run at 12: $(cat "$work/out4")"
[ -f "$work/open/frame-12.png" ] || fail "the last frame of the open-ended run was not saved"

# A bad script names its line and stops before any window opens.
printf 'wait 1\nwobble\n' >"$work/bad.txt"
if run --script "$work/bad.txt" >"$work/out3" 2>&1; then fail "a bad script must fail"; fi
grep -q "bad.txt:2: unknown command \"wobble\"" "$work/out3" || fail "bad script message: $(cat "$work/out3")"
grep -q "; the line: \"wobble\"" "$work/out3" || fail "the bad line's text is not quoted: $(cat "$work/out3")"
grep -q "frames on" "$work/out3" && fail "a window ran frames for a script with a bad line"
# A line that fails as it runs (no such UI element) stops the run there with a failure.
printf 'wait 3
tap-ui Canvas/Buttons/Nothing
wait 30
quit
' >"$work/gone.txt"
run --scene mainmenu --script "$work/gone.txt" >"$work/out5" 2>&1
code=$?
[ "$code" -eq 1 ] || fail "a failing script line exited $code: $(cat "$work/out5")"
grep -q "gone.txt:2: tap-ui Canvas/Buttons/Nothing: no active UI element at that path" "$work/out5" ||
  fail "failing line message: $(cat "$work/out5")"
grep -q "^ragtag: 3 frames on mainmenu" "$work/out5" || fail "the run did not stop at the failing line: $(cat "$work/out5")"

python3 "$(dirname "$0")/pngcheck.py" varied 1280 720 \
  "$work/frames/frame-20.png" "$work/script/first.png" "$work/script/second.png" || exit 1
python3 "$(dirname "$0")/pngcheck.py" upright "$work/frames/frame-20.png" || exit 1
echo "window_screenshot: ok"
