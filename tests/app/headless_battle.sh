#!/usr/bin/env bash
# The demo battle of tools/play.sh, played headless from its script: units are bought through
# the screen, the start button is pressed, and the run watches the fight to its end. The report
# names the winner, the time and each side's survivors; two runs with the same seed and script
# report the same fight and the same pose hash.
set -u
ragtag=$1
content=$2
script=$3
test_name=headless_battle
# shellcheck source=test_setup.sh
source "$(dirname "$0")/test_setup.sh"

run() {
  local name=$1
  mkdir -p "$work/data-$name"
  "$ragtag" --headless --content "$content" --data-dir "$work/data-$name" --scene arena1 --level 3 --seed 7 \
    --script "$script" --pose-hash >"$work/$name.out" 2>"$work/$name.err" || fail "$name: exit $? ($(tail -3 "$work/$name.err"))"
}
run first
run second

fight=$(grep '^  fight: ' "$work/first.out") || fail "no fight line in the report: $(cat "$work/first.out")"
survivors=$(grep '^  survivors: ' "$work/first.out") || fail "no survivors line in the report"
echo "$fight"
echo "$survivors"
[[ $fight =~ ^\ \ fight:\ (blue|red)\ won\ after\ [0-9]+\.[0-9]{2}\ s\ of\ game\ time$ ]] || fail "fight not decided: $fight"
[[ $survivors =~ ^\ \ survivors:\ blue\ [0-9]+\ of\ 4,\ red\ [0-9]+\ of\ 3$ ]] || fail "unexpected armies: $survivors"
# The winner has survivors, the loser none.
if [[ $fight == *"blue won"* ]]; then
  [[ $survivors == *", red 0 of 3" && $survivors != *"blue 0 of"* ]] || fail "blue won but: $survivors"
else
  [[ $survivors == *"blue 0 of 4"* ]] || fail "red won but: $survivors"
fi
for line in fight survivors "pose hash"; do
  a=$(grep "^  $line" "$work/first.out")
  b=$(grep "^  $line" "$work/second.out")
  [ "$a" = "$b" ] || fail "the same seed and script gave '$a' and then '$b'"
done
echo "$test_name: ok"
