#!/usr/bin/env bash
# Two campaign rounds played to their result in a window under a virtual X display, through
# the screen as a player would: units bought, the start pressed, the result waited for and the
# screen tapped to continue. A won level 1 is stored as level 2 next and level 2's title shows;
# a lost level 4 is set up again with the same army.
set -u
ragtag=$1
content=$2
test_name=window_rounds
# shellcheck source=window_test_setup.sh
source "$(dirname "$0")/window_test_setup.sh"

# Buys units of the classic faction's button $1 at the points that follow (x on a 1280x720 screen), starts the
# fight, waits $2 seconds for its result, shoots it, continues and shoots the next placement.
script() {
  local unit=$1 seconds=$2
  shift 2
  # A small window, so the software renderer of a virtual display keeps up on a small machine.
  printf 'size 640 360\nwait 90\ntap-ui BattleScreen/Bottom/Factions/Classic\nwait 2\n'
  printf 'tap-ui BattleScreen/Bottom/Units/Unit%s\nwait 2\n' "$unit"
  for x in "$@"; do printf 'tap %s 205\nwait 1\n' "$((x / 2))"; done
  printf 'wait 30\ntap-ui BattleScreen/Top/Start\nwait-seconds %s\nscreenshot result\n' "$seconds"
  printf 'tap-ui BattleScreen/ButtonContinue\nwait 40\nscreenshot next\nquit\n'
}

play() {
  local name=$1 level=$2
  mkdir -p "$work/$name"
  xvfb-run -a -s "-screen 0 1280x720x24" "$ragtag" --content "$content" --data-dir "$work/$name" --scene arena1 \
    --quality 0 --level "$level" --script "$work/$name.txt" --screenshot-dir "$work/$name" >"$work/$name.out" 2>&1 ||
    fail "$name: exit $?: $(tail -5 "$work/$name.out")"
  cat "$work/$name.out"
  python3 "$(dirname "$0")/pngcheck.py" varied 640 360 "$work/$name/result.png" "$work/$name/next.png" ||
    fail "$name: a screenshot shows no picture"
}

# Two Swordsmen beat level 1's three Peasants in about 12 s.
script 1 14.5 400 520 >"$work/win.txt"
play win 1
stored=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["values"]["CURRENTLEVEL"]["int"])' \
  "$work/win/prefs.json") || fail "win: no CURRENTLEVEL in prefs.json: $(cat "$work/win/prefs.json")"
[ "$stored" = 1 ] || fail "win: CURRENTLEVEL is $stored, not 1 (level 2 next)"
grep -q "^ragtag: level title: 关卡 2$" "$work/win.out" || fail "win: level 2's title is not shown"
grep -q "^ragtag: blue army: 0 units$" "$work/win.out" || fail "win: level 2 did not start with an empty blue side"

# Two Peasants lose to level 4's three Swordsmen in about 6.5 s.
script 0 8 640 760 >"$work/lose.txt"
play lose 4
grep -q "^ragtag: stored: CURRENTLEVEL none," "$work/lose.out" || fail "lose: a lost level stored progress"
grep -q "^ragtag: level title: 关卡 4$" "$work/lose.out" || fail "lose: level 4 is not played again"
grep -q "^ragtag: blue army: 2 units: Peasant x2$" "$work/lose.out" || fail "lose: the same army was not placed again"
echo "$test_name: ok"
