#!/usr/bin/env bash
# A battle played headless from an input script: units are bought through the screen, the
# start button is pressed, and the run watches the fight to its end. The report names the
# winner, the time and each side's survivors; two runs with the same seed and script report
# the same fight and the same pose hash.
#
# Arguments: ragtag content script [scene level seed blue-count red-count red-must-hold name].
# Without the optional ones it is the demo battle of tools/play.sh (four Swordsmen against
# campaign level 3 in arena 1); `red-must-hold` is a unit type the red army must contain.
set -u
ragtag=$1
content=$2
script=$3
scene=${4:-arena1}
level=${5:-3}
seed=${6:-7}
blue_count=${7:-4}
red_count=${8:-3}
red_type=${9:-}
test_name=${10:-headless_battle}
# shellcheck source=test_setup.sh
source "$(dirname "$0")/test_setup.sh"

run() {
  local name=$1
  mkdir -p "$work/data-$name"
  "$ragtag" --headless --content "$content" --data-dir "$work/data-$name" --scene "$scene" --level "$level" \
    --seed "$seed" --script "$script" --pose-hash >"$work/$name.out" 2>"$work/$name.err" ||
    fail "$name: exit $? ($(tail -3 "$work/$name.err"))"
}
run first
run second

if [ -n "$red_type" ]; then
  red=$(grep '^  red army: ' "$work/first.out") || fail "no red army in the report: $(cat "$work/first.out")"
  [[ $red == *"$red_type"* ]] || fail "the red army holds no $red_type: $red"
  echo "$red"
fi
fight=$(grep '^  fight: ' "$work/first.out") || fail "no fight line in the report: $(cat "$work/first.out")"
survivors=$(grep '^  survivors: ' "$work/first.out") || fail "no survivors line in the report"
echo "$fight"
echo "$survivors"
[[ $fight =~ ^\ \ fight:\ (blue|red)\ won\ after\ [0-9]+\.[0-9]{2}\ s\ of\ game\ time$ ]] || fail "fight not decided: $fight"
[[ $survivors =~ ^\ \ survivors:\ blue\ ([0-9]+)\ of\ $blue_count,\ red\ ([0-9]+)\ of\ $red_count$ ]] ||
  fail "unexpected armies: $survivors"
blue_left=${BASH_REMATCH[1]}
red_left=${BASH_REMATCH[2]}
# The winner has survivors, the loser none.
if [[ $fight == *"blue won"* ]]; then
  [[ $red_left == 0 && $blue_left != 0 ]] || fail "blue won but: $survivors"
else
  [[ $blue_left == 0 && $red_left != 0 ]] || fail "red won but: $survivors"
fi
for line in fight survivors "pose hash"; do
  a=$(grep "^  $line" "$work/first.out")
  b=$(grep "^  $line" "$work/second.out")
  [ -n "$a" ] || fail "no '$line' line in the report"
  [ "$a" = "$b" ] || fail "the same seed and script gave '$a' and then '$b'"
done
echo "$test_name: ok"
