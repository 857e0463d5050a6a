#!/usr/bin/env bash
# Slow motion and pause replay the very same fight: the demo battle (four Swordsmen against
# campaign level 3's three Archers) played by scripts that switch to half or quarter speed or
# pause at several moments of the fight and come back to full speed gives the same pose hash
# after the same number of physics steps as the script that never does, and the same decided
# fight. The report's story adds up: red's losses are the kills of blue's types and of "other".
set -u
ragtag=$1
content=$2
test_name=slow_motion
# shellcheck source=test_setup.sh
source "$(dirname "$0")/test_setup.sh"

demo=$(dirname "$0")/../../tools/demo/battle.txt
# Plays the demo script followed by the lines given, to its quit, and prints the report.
play() {
  local name=$1
  shift
  { cat "$demo"; printf '%s\n' "$@" quit; } >"$work/$name.txt"
  mkdir -p "$work/data-$name"
  "$ragtag" --headless --content "$content" --data-dir "$work/data-$name" --scene arena1 --level 3 \
    --script "$work/$name.txt" --pose-hash >"$work/$name.out" 2>"$work/$name.err" ||
    fail "$name: exit $? ($(tail -3 "$work/$name.err"))"
}
line() { grep "^  $2" "$work/$1.out" || fail "$1: no '$2' line: $(cat "$work/$1.out")"; }

# Mid-fight: a key line takes a frame of its own, and the frames held at half speed (every
# other) or a quarter (three in four) or paused add no game time, so these all stop after the
# same game frames as the plain one.
play plain 'wait 300' 'wait 1' 'wait 200' 'wait 1' 'wait 100'
play half 'wait 300' 'key 2' 'wait 399' 'key 1' 'wait 100'
play quarter 'wait 300' 'key 3' 'wait 799' 'key 1' 'wait 100'
play paused 'wait 300' 'key P' 'wait 45' 'key P' 'wait 200' 'wait 100'
play buttons 'wait 300' 'tap-ui BattleScreen/TopManual/Readouts/Speed' 'wait 399' 'key 1' 'wait 100'
plain=$(line plain 'pose hash')
echo "plain: $plain"
for name in half quarter paused buttons; do
  other=$(line $name 'pose hash')
  echo "$name: $other"
  [ "$other" = "$plain" ] || fail "$name gave '$other', full speed '$plain'"
done
for name in plain half; do
  [[ $(line $name 'ran ') =~ ran\ ([0-9]+)\ frames ]] || fail "$name: no frame count"
  eval "${name}_frames=${BASH_REMATCH[1]}"
done
# The slowed run took more frames (real time) for the same game frames.
[ "$half_frames" -gt "$plain_frames" ] || fail "half speed took $half_frames frames, full speed $plain_frames"

# To the decision, slowed at three moments of the fight: the same fight as at full speed.
play full 'wait 900'
play slowed 'wait 100' 'key 2' 'wait 150' 'key 1' 'wait 250' 'key 3' 'wait 300' 'key P' 'wait 30' 'key 2' \
  'wait 200' 'key 1' 'wait 900'
for what in 'fight:' 'survivors:' 'losses:' 'kills:' 'damage:' 'best:'; do
  a=$(line full "$what")
  b=$(line slowed "$what")
  echo "$a"
  [ "$a" = "$b" ] || fail "slowed: '$b', full speed: '$a'"
done
[ "$(line full 'fight:')" = "  fight: blue won after 12.50 s of game time" ] || fail "the demo fight changed"

# The story of the demo fight: red lost its three Archers, all to the Swordsmen or to others.
[ "$(line full 'losses:')" = "  losses: blue 0, red 3" ] || fail "losses: $(line full 'losses:')"
kills=$(line full 'kills:')
[[ $kills =~ blue\ Swordsman\ ([0-9]+),.*other\ ([0-9]+)$ ]] || fail "kills: $kills"
[ $((BASH_REMATCH[1] + BASH_REMATCH[2])) -eq 3 ] || fail "kills do not add up to red's 3 losses: $kills"
[ "${BASH_REMATCH[1]}" -gt 0 ] || fail "no kill credited to the Swordsmen: $kills"
damage=$(line full 'damage:')
[[ $damage =~ blue\ Swordsman\ ([0-9]+),\ red\ Archer\ ([0-9]+), ]] || fail "damage: $damage"
[ "${BASH_REMATCH[1]}" -gt 0 ] && [ "${BASH_REMATCH[2]}" -gt 0 ] || fail "a side dealt no damage: $damage"
# Blue spent what the purse lost while buying.
[[ $(line full 'battle:') =~ budget\ ([0-9]+),\ ([0-9]+)\ left ]] || fail "no budget line"
spent=$((BASH_REMATCH[1] - BASH_REMATCH[2]))
[[ $(line full 'spent:') == "  spent: blue $spent, red "* ]] || fail "spent: $(line full 'spent:'), the purse lost $spent"
[[ $(line full 'best:') == "  best: blue Swordsman ("* ]] || fail "best: $(line full 'best:')"
echo "$test_name: ok"
