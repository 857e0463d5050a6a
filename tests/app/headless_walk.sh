#!/usr/bin/env bash
# Runs the real executable headless from the start-up scene to the main menu: once on a fresh
# data folder, once on a corrupt preference file, which must be set aside with one log line.
# An unknown --scene is refused by its name, a --level past the campaign by its count. A battle arena opened on a campaign level reports
# the level's budget and its red army, which has arrived in full; opened without --frames, it
# runs a minute of game time and exits with success.
set -u
ragtag=$1
content=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "headless_walk: $*"; exit 1; }

out=$("$ragtag" --headless --content "$content" --data-dir "$data" 2>"$data/err1") || fail "fresh run exited $?: $(cat "$data/err1")"
echo "$out"
grep -q -- "-> mainmenu" <<<"$out" || fail "fresh run never reached the main menu"
[ -f "$data/prefs.json" ] || fail "no preference file written"

printf '{"version": 1, "values": {"CURRENTLEVEL": {"int": 4' >"$data/prefs.json"
out=$("$ragtag" --headless --content "$content" --data-dir "$data" 2>"$data/err2") || fail "corrupt run exited $?: $(cat "$data/err2")"
echo "$out"
cat "$data/err2"
grep -q -- "-> mainmenu" <<<"$out" || fail "corrupt run never reached the main menu"
lines=$(grep -c "prefs.json" "$data/err2")
[ "$lines" -eq 1 ] || fail "expected one log line about the preference file, got $lines"
ls "$data" | grep -q "prefs.json.corrupt-" || fail "the bad file was not kept aside"
grep -q "level 1 next" <<<"$out" || fail "a corrupt file must start from defaults"
if "$ragtag" --headless --content "$content" --data-dir "$data" --scene bogus >/dev/null 2>"$data/err3"; then
  fail "an unknown scene must fail"
fi
grep -q -- "--scene bogus: no scene of that name" "$data/err3" || fail "unknown scene message: $(cat "$data/err3")"
# The campaign's size is content's: a level past its count is refused once the table is read.
count=$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["levelCount"])' "$content/levels/campaign.json")
if "$ragtag" --headless --content "$content" --data-dir "$data" --scene arena1 --level $((count + 1)) >/dev/null 2>"$data/err5"; then
  fail "a level past the campaign's $count must fail"
fi
grep -q -- "--level $((count + 1)): the campaign has $count levels" "$data/err5" || fail "level past the end message: $(cat "$data/err5")"
out=$("$ragtag" --headless --content "$content" --data-dir "$data" --scene arena1 --level 1 --frames 30 2>"$data/err4") ||
  fail "arena run exited $?: $(cat "$data/err4")"
echo "$out"
# Level 1's tutorial reports the hint step it shows; nothing else may be logged.
grep -v "^ragtag: tutorial: step " "$data/err4" >"$data/err4.rest"
[ ! -s "$data/err4.rest" ] || fail "the arena run logged: $(cat "$data/err4.rest")"
grep -q "^ragtag: tutorial: step 1 of " "$data/err4" || fail "level 1 did not open its tutorial"
level=$(python3 -c 'import json,sys; c=json.load(open(sys.argv[1]))["root"]["components"][0]; print(int(c["_levelMoney"]), len(c["_unitAndPosArray"]))' "$content/levels/level001.json")
read -r budget enemies <<<"$level"
grep -q "battle: campaign level 1, budget $budget, $budget left to spend" <<<"$out" || fail "no campaign report for level 1 (budget $budget)"
grep -q "red army: $enemies units:" <<<"$out" || fail "level 1's red army of $enemies is not all there"
grep -q "still arriving" <<<"$out" && fail "the red army was reported while still arriving"
# A battle scene opened without --frames runs its minute and succeeds: only the walk from the
# start-up scene has to reach the main menu.
out=$("$ragtag" --headless --content "$content" --data-dir "$data" --scene arena6 --level 55 2>"$data/err5") ||
  fail "arena run without --frames exited $?: $(cat "$data/err5")"
echo "$out"
grep -q "ran 3600 frames" <<<"$out" || fail "the arena run without --frames did not run its minute"
grep -q "battle: campaign level 55" <<<"$out" || fail "no battle report for level 55"
[ ! -s "$data/err5" ] || fail "the arena run without --frames logged: $(cat "$data/err5")"
echo "headless_walk: ok"
