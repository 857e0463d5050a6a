#!/usr/bin/env bash
# The campaign from the main menu, as a player goes: from the start-up scene to the menu, the
# campaign button, the level grid, level 1 (level 2, still locked, takes no tap), arena 1
# with level 1, two Swordsmen bought, the fight won and the result's home button back to the
# main menu. The game is then started again on the same saved data, and the grid shows
# level 2 open: its tap plays level 2. The first start also leaves by the menu's quit button.
# The grid is shot in a window under a virtual X display before and after; the fight runs
# headless (the same script plays the same there). Small window, plain quality, so a
# two-core machine keeps up.
set -u
ragtag=$1
content=$2
here=$(dirname "$0")
test_name=window_menu
# shellcheck source=window_test_setup.sh
source "$here/window_test_setup.sh"

grid=Canvas/Levels/Scroll/Content
# the splash, then the menu's opening and the level grid
open_grid="size 640 360
wait-seconds 2.2
tap-ui Canvas/Buttons/Campaign
wait 40
screenshot grid"
printf '%s\ntap-ui Canvas/Levels/Back\nwait 40\ntap-ui Canvas/Quit\nwait 30\nquit\n' "$open_grid" >"$work/fresh.txt"
cat >"$work/first.txt" <<SCRIPT
$open_grid
tap-ui $grid/Level2
wait 5
tap-ui $grid/Level1
wait 90
tap-ui BattleScreen/Bottom/Factions/Classic
wait 2
tap-ui BattleScreen/Bottom/Units/Unit1
wait 2
tap 200 205
wait 1
tap 260 205
wait 30
tap-ui BattleScreen/Top/Start
# two Swordsmen beat level 1's three Peasants in about 12 s
wait-seconds 14.5
tap-ui BattleScreen/EndBottom/Home
wait 60
quit
SCRIPT
cat >"$work/again.txt" <<SCRIPT
$open_grid
tap-ui $grid/Level2
wait 60
quit
SCRIPT

# play NAME [--headless]: one run of the game from its start-up scene on the shared saved data.
play() {
  local name=$1
  shift
  mkdir -p "$work/$name"
  xvfb-run -a -s "-screen 0 1280x720x24" "$ragtag" --content "$content" --data-dir "$work/data" --quality 0 \
    --script "$work/$name.txt" --screenshot-dir "$work/$name" "$@" >"$work/$name.out" 2>&1 ||
    fail "$name: exit $?: $(tail -5 "$work/$name.out")"
  cat "$work/$name.out"
}

play fresh
python3 "$here/pngcheck.py" varied 640 360 "$work/fresh/grid.png" || fail "fresh: the grid shows no picture"
grep -q "^ragtag: the game asked to quit$" "$work/fresh.out" || fail "fresh: the quit button did not end the game"

play first --headless
[ "$(grep -c "^ragtag: scene mainmenu after" "$work/first.out")" = 2 ] ||
  fail "first: the main menu did not load twice (before the level and from its result)"
[ "$(grep -c "^ragtag: scene arena" "$work/first.out")" = 1 ] || fail "first: not exactly one arena was loaded"
grep -q "^ragtag: scene arena1 after" "$work/first.out" || fail "first: level 1 did not load arena 1"
# Only campaign level 1 opens the tutorial.
grep -q "^ragtag: tutorial: step 1 of" "$work/first.out" || fail "first: arena 1 did not play level 1"
grep -q "stored: CURRENTLEVEL 1, LASTLEVEL 1," "$work/first.out" || fail "first: the won level 1 was not stored"

play again
grep -q "^ragtag: scene arena1 after" "$work/again.out" || fail "again: level 2 did not load arena 1"
grep -q "^ragtag: level title: 关卡 2$" "$work/again.out" || fail "again: level 2 is not played"
# Level 2's button: locked (dim) in the fresh run's grid, open and marked in the second's.
point=$(sed -n "s|^ragtag: script: tap-ui $grid/Level2 at (\([0-9]*\), \([0-9]*\))$|\1 \2|p" "$work/again.out")
[ -n "$point" ] || fail "again: level 2's button was not tapped"
read -r x y <<<"$point"
changed=$(python3 "$here/pngcheck.py" changed "$work/fresh/grid.png" "$work/again/grid.png" "$x" "$y" 20) || exit 1
echo "$test_name: level 2's button changed by $changed between the runs"
awk -v c="$changed" 'BEGIN { exit !(c >= 0.5) }' || fail "level 2's button looks the same locked and open ($changed)"
echo "$test_name: ok"
