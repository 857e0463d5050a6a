#!/usr/bin/env bash
# The tutorial of campaign level 1 followed as a player would. Headless, the whole level: the
# Swordsman chosen, two of them placed, the start pressed, the fight won and the result tapped
# away: the log shows the five steps in order, the tutorial ends and level 2 comes. In a small
# window under a virtual X display, a short run to shoot its first and its last hint (the
# round given up, which also ends the watching step), the last one closed with its OK.
set -u
ragtag=$1
content=$2
test_name=window_tutorial
# shellcheck source=window_test_setup.sh
source "$(dirname "$0")/window_test_setup.sh"
here=$(dirname "$0")

STEPS="1 of 5: ChooseUnit|2 of 5: PlaceUnits|3 of 5: StartBattle|4 of 5: WatchFight|5 of 5: Result"

# The steps shown in $1's log, in order, joined by "|".
steps_in() { sed -n 's/^ragtag: tutorial: step //p' "$1" | paste -sd'|' -; }

# The hints followed up to the fight: the Swordsman, two of them on the blue area, the start.
# The first argument is the frames to wait first, then an optional screenshot of the first hint.
follow() {
  printf 'size 640 360\nwait %s\n' "$1"
  [ -n "${2:-}" ] && printf 'screenshot %s\nwait 1\n' "$2"
  printf 'tap-ui BattleScreen/Bottom/Units/Unit1\nwait 2\ntap 200 205\nwait 1\ntap 260 205\nwait 2\n'
  printf 'tap-ui BattleScreen/Top/Start\n'
}

{ follow 60; printf 'wait-seconds 16\ntap-ui BattleScreen/ButtonContinue\nwait 40\nquit\n'; } >"$work/follow.txt"
"$ragtag" --headless --content "$content" --data-dir "$work/follow" --scene arena1 --level 1 \
  --script "$work/follow.txt" >"$work/follow.out" 2>&1 || fail "headless: exit $?: $(tail -5 "$work/follow.out")"
[ "$(steps_in "$work/follow.out")" = "$STEPS" ] || fail "headless: steps shown: $(steps_in "$work/follow.out")"
grep -q "^ragtag: tutorial: Level1 done$" "$work/follow.out" || fail "headless: the tutorial did not end"
grep -q "^  stored: CURRENTLEVEL 1, LASTLEVEL 1," "$work/follow.out" || fail "headless: two Swordsmen did not win level 1"
grep -q "^  level title: 关卡 2$" "$work/follow.out" || fail "headless: continuing did not play level 2"

{
  follow 70 first
  printf 'wait 36\ntap-ui BattleScreen/Escape\nwait 36\nscreenshot last\nwait 1\n'
  printf 'tap-ui BattleScreen/Tutorial/Level1/Result/Hint/Pill/Ok\nwait 36\nscreenshot after\nquit\n'
} >"$work/window.txt"
xvfb-run -a -s "-screen 0 1280x720x24" "$ragtag" --content "$content" --data-dir "$work/window" --scene arena1 \
  --level 1 --quality 0 --script "$work/window.txt" --screenshot-dir "$work/shots" >"$work/window.out" 2>&1 ||
  fail "window: exit $?: $(tail -5 "$work/window.out")"
[ "$(steps_in "$work/window.out")" = "$STEPS" ] || fail "window: steps shown: $(steps_in "$work/window.out")"
grep -q "^ragtag: tutorial: Level1 done$" "$work/window.out" || fail "window: the OK did not end the tutorial"
[ "$(grep -c "^ragtag: tutorial: step 1 of" "$work/window.out")" = 1 ] || fail "window: the replayed level opened it again"
python3 "$here/pngcheck.py" varied 640 360 "$work/shots/first.png" "$work/shots/last.png" "$work/shots/after.png" ||
  fail "a screenshot shows no picture"
# Each hint's pill against the same placement screen without any hint: the first hint's pill
# above the unit bar, the closing message above the middle.
first=$(python3 "$here/pngcheck.py" changed "$work/shots/first.png" "$work/shots/after.png" 315 253 150) || exit 1
last=$(python3 "$here/pngcheck.py" changed "$work/shots/last.png" "$work/shots/after.png" 300 147 150) || exit 1
echo "$test_name: hint strips changed by $first (first) and $last (last)"
awk -v f="$first" -v l="$last" 'BEGIN { exit !(f >= 0.5 && l >= 0.5) }' ||
  fail "a hint is not on screen (strips changed by $first and $last)"
echo "$test_name: ok"
