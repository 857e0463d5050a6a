#!/usr/bin/env bash
# Melee against throwers on a real arena, headless: Swordsmen bought through the screen on
# campaign level 26, whose red army throws harpoons beside its Pirates. The fight must end
# with one side wiped out, and two runs with the same seed and script must report the same
# winner, time, survivors and pose hash.
set -u
ragtag=$1
content=$2
script=$3
test_name=ranged_battle
# shellcheck source=test_setup.sh
source "$(dirname "$0")/test_setup.sh"

run() {
  local name=$1
  mkdir -p "$work/data-$name"
  "$ragtag" --headless --content "$content" --data-dir "$work/data-$name" --scene arena3 --level 26 --seed 11 \
    --script "$script" --pose-hash >"$work/$name.out" 2>"$work/$name.err" || fail "$name: exit $? ($(tail -3 "$work/$name.err"))"
}
run first
run second

red=$(grep '^  red army: ' "$work/first.out") || fail "no red army in the report: $(cat "$work/first.out")"
[[ $red == *Harpooner* ]] || fail "the red army throws nothing: $red"
fight=$(grep '^  fight: ' "$work/first.out") || fail "no fight line in the report: $(cat "$work/first.out")"
survivors=$(grep '^  survivors: ' "$work/first.out") || fail "no survivors line in the report"
echo "$red"
echo "$fight"
echo "$survivors"
[[ $fight =~ ^\ \ fight:\ (blue|red)\ won\ after\ [0-9]+\.[0-9]{2}\ s\ of\ game\ time$ ]] || fail "fight not decided: $fight"
[[ $survivors =~ ^\ \ survivors:\ blue\ ([0-9]+)\ of\ 9,\ red\ ([0-9]+)\ of\ 6$ ]] || fail "unexpected armies: $survivors"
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
