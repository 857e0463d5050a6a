#!/usr/bin/env bash
# Plays input scripts in the real executable headless, in the sandbox of arena 3: a faction tab
# and a unit button tapped through the UI, then thirty taps on the blue placement area. The
# report must list the thirty units, and the pose hash must repeat on a second run and change
# with the unit chosen and with the places tapped. The same placement written for a 1920x1080
# screen lands the same thirty units. Nothing random runs while units are placed, so the seed
# is not part of it. Bad lines end the run with a failure that names the file, the line and
# its text, and a headless screenshot line is skipped with one log line.
set -u
ragtag=$1
content=$2
test_name=headless_script
# shellcheck source=test_setup.sh
source "$(dirname "$0")/test_setup.sh"

# run NAME SCRIPT [options]: a sandbox run, its report in $work/NAME.out, its log in NAME.err.
run() {
  local name=$1 script=$2
  shift 2
  mkdir -p "$work/data-$name"
  "$ragtag" --headless --content "$content" --data-dir "$work/data-$name" --scene arena3 --sandbox \
    --script "$script" "$@" >"$work/$name.out" 2>"$work/$name.err"
}
hash_of() { sed -n 's/^  pose hash after \([0-9]*\) physics steps: \(0x[0-9a-f]*\) (\([0-9]*\) bodies)$/\2 \1 \3/p' "$work/$1.out"; }

# placement UNIT DX SCALE: the script. The blue area fills the screen's width between the
# top bar and the unit buttons (y 410-620 of 720) once the buttons have slid in.
placement() {
  local unit=$1 dx=$2 scale=$3
  [ "$scale" = 1 ] || printf 'size 1920 1080\n'
  printf 'wait 90\ntap-ui BattleScreen/Bottom/Factions/Classic\nwait 2\ntap-ui BattleScreen/Bottom/Units/%s\nwait 2\n' "$unit"
  for y in 420 460 500 540 580; do
    for x in 200 360 520 680 840 1000; do
      printf 'tap %s %s\nwait 1\n' "$(((x + dx) * scale))" "$((y * scale))"
    done
  done
  printf 'wait 120\nscreenshot placed\nquit\n'
}
placement Unit0 0 1 >"$work/place.txt"
placement Unit1 0 1 >"$work/other-unit.txt"
placement Unit0 8 1 >"$work/moved.txt"
placement Unit0 0 2 >"$work/large.txt"
sed -i 's/^size 1920 1080$/size 2560 1440/' "$work/large.txt"

run first "$work/place.txt" --pose-hash || fail "placement run exited $?: $(cat "$work/first.err")"
cat "$work/first.out"
[ ! -s "$work/first.err" ] || fail "the placement run logged: $(cat "$work/first.err")"
grep -q "^  battle: sandbox" "$work/first.out" || fail "no sandbox report"
grep -q "^  blue army: 30 units: [A-Za-z]* x30$" "$work/first.out" || fail "the thirty taps did not place thirty units of one kind"
grep -q "^  red army: 0 units" "$work/first.out" || fail "taps on the blue area placed red units"
grep -q "^ragtag: script: tap-ui BattleScreen/Bottom/Units/Unit0 at " "$work/first.out" || fail "the unit button was not tapped"
[ "$(grep -c "screenshot placed skipped" "$work/first.out")" -eq 1 ] || fail "the headless screenshot was not skipped with one line"
read -r first steps bodies <<<"$(hash_of first)"
[ -n "$first" ] || fail "no pose hash in the report"
[ "$steps" -gt 0 ] || fail "the pose hash was taken before any physics step"
[ "$bodies" -ge 30 ] || fail "the pose hash covers $bodies bodies, fewer than the thirty units"

run again "$work/place.txt" --pose-hash || fail "second run exited $?"
read -r again _ <<<"$(hash_of again)"
[ "$again" = "$first" ] || fail "the same script gave pose hash $again after $first"

run seeded "$work/place.txt" --pose-hash --seed 987654 || fail "seeded run exited $?"
read -r seeded _ <<<"$(hash_of seeded)"
[ "$seeded" = "$first" ] || fail "seed 987654 gave pose hash $seeded, the default seed $first: placement drew random numbers"

run unit "$work/other-unit.txt" --pose-hash || fail "other-unit run exited $?"
read -r unit _ <<<"$(hash_of unit)"
grep -q "^  blue army: 30 units:" "$work/unit.out" || fail "the other unit was not placed thirty times"
[ "$(grep "^  blue army:" "$work/unit.out")" != "$(grep "^  blue army:" "$work/first.out")" ] || fail "Unit1 placed the same kind as Unit0"
[ "$unit" != "$first" ] || fail "another unit gave the same pose hash $first"

run moved "$work/moved.txt" --pose-hash || fail "moved run exited $?"
read -r moved _ <<<"$(hash_of moved)"
grep -q "^  blue army: 30 units:" "$work/moved.out" || fail "the moved taps did not place thirty units"
[ "$moved" != "$first" ] || fail "taps 8 pixels to the side gave the same pose hash $first"

# Written for 2560x1440 (every pixel doubled): played headless at that size, the taps and the
# UI buttons land where they did at 1280x720.
run large "$work/large.txt" || fail "2560x1440 run exited $?: $(cat "$work/large.err")"
grep -q "^  blue army: 30 units:" "$work/large.out" || fail "the 2560x1440 script did not place thirty units: $(grep army "$work/large.out")"
at() { sed -n 's/^ragtag: script: tap-ui BattleScreen\/Bottom\/Units\/Unit0 at (\([0-9]*\), \([0-9]*\))$/\1 \2/p' "$work/$1.out"; }
read -r x1 y1 <<<"$(at first)"
read -r x2 y2 <<<"$(at large)"
awk -v a="$x1" -v b="$y1" -v c="$x2" -v d="$y2" 'BEGIN { exit !(c - 2 * a <= 1 && 2 * a - c <= 1 && d - 2 * b <= 1 && 2 * b - d <= 1) }' ||
  fail "the unit button at 2560x1440 is at ($x2, $y2), not twice ($x1, $y1)"

# Bad lines: found before the run (exit 2) or when they run (exit 1), in file:line form with
# the line's text.
printf 'wait 1\nplace-unit 3 4\nquit\n' >"$work/unknown.txt"
printf 'wait 1\ntap 1400 300\n' >"$work/offscreen.txt"
printf 'wait 1\nspawn Weapons/Bomb 0 1 0\nspawn Weapons/Nothing 0 1 0\nquit\n' >"$work/nospawn.txt"
printf 'wait 90\ntap-ui BattleScreen/Bottom/Factions/Classic\nwait 2\n  tap-ui BattleScreen/Bottom/Nothing   # gone\nquit\n' >"$work/missing.txt"
while IFS='|' read -r name code message; do
  run "$name" "$work/$name.txt"
  got=$?
  [ "$got" -eq "$code" ] || fail "$name.txt: exit $got, expected $code: $(cat "$work/$name.err")"
  grep -qF "$work/$name.txt:$message" "$work/$name.err" || fail "$name.txt: message: $(cat "$work/$name.err")"
done <<'CASES'
unknown|2|2: unknown command "place-unit" (commands: size, wait, wait-seconds, tap, press, release, key, tap-ui, press-ui, screenshot, spawn, quit); the line: "place-unit 3 4"
offscreen|2|2: tap 1400 300 lies off the 1280x720 screen the script is for; the line: "tap 1400 300"
missing|1|4: tap-ui BattleScreen/Bottom/Nothing: no active UI element at that path
nospawn|1|3: spawn Weapons/Nothing 0 1 0: no template to spawn:
CASES
grep -q "^ragtag: script: spawn Weapons/Bomb at (0, 1, 0)$" "$work/nospawn.out" || fail "the bomb was not spawned: $(cat "$work/nospawn.out")"
grep -q "ran 93 frames" "$work/missing.out" || fail "the failing line did not stop the run at its frame: $(grep ran "$work/missing.out")"
echo "headless_script: ok"
