#!/usr/bin/env bash
# Stored numbers the game never writes, read by the real executable headless: levels below
# zero, past the campaign or at the int's end, a high score at the int's end, an unknown
# quality, a huge sensitivity. Each is read as the first run's value with one warning, the
# battle plays level 1 titled as such, and the file keeps what it held. Then the level count
# itself (stored when the game is left on the final screen): the menu's Continue starts the
# campaign over in arena 1.
set -u
ragtag=$1
content=$2
test_name=stored_values
# shellcheck source=test_setup.sh
source "$(dirname "$0")/test_setup.sh"

prefs() { printf '{"version": 1, "values": {%s}}\n' "$1" >"$work/data/prefs.json"; }
mkdir -p "$work/data"

check_battle() {
  local what=$1 values=$2 warnings=$3
  prefs "$values"
  "$ragtag" --headless --content "$content" --data-dir "$work/data" --scene arena1 --frames 30 \
    >"$work/battle.out" 2>"$work/battle.err" || fail "$what: exit $? ($(tail -3 "$work/battle.err"))"
  grep -q '^  progress: level 1 next, 1 unlocked, high score 0, language Chinese, quality 0$' "$work/battle.out" ||
    fail "$what: $(grep progress "$work/battle.out")"
  grep -q '^  level title: 关卡 1$' "$work/battle.out" || fail "$what: $(grep title "$work/battle.out")"
  grep -q '^  battle: campaign level 1, ' "$work/battle.out" || fail "$what: $(grep battle: "$work/battle.out")"
  local seen
  seen=$(grep -c 'is outside' "$work/battle.err")
  [ "$seen" = "$warnings" ] || fail "$what: $seen warnings, expected $warnings: $(cat "$work/battle.err")"
  # Every value written above is still in the file as it was.
  python3 - "$work/data/prefs.json" "{$values}" <<'PY' || fail "$what: the reading changed the file"
import json, sys
held = json.load(open(sys.argv[1]))["values"]
for key, value in json.loads(sys.argv[2]).items():
    # A float is held as the nearest single-precision number.
    same = held.get(key) == value or ("float" in value and "float" in held.get(key, {}) and
                                      abs(held[key]["float"] - value["float"]) <= 1e-6 * abs(value["float"]))
    if not same:
        sys.exit(f"{key}: {held.get(key)} instead of {value}")
PY
}
check_battle "below zero" '"CURRENTLEVEL": {"int": -5}, "LASTLEVEL": {"int": -5}, "HIGHSCORE": {"int": -1}' 3
check_battle "past the campaign" '"CURRENTLEVEL": {"int": 100000}, "LASTLEVEL": {"int": 100000}' 2
check_battle "the int's end" \
  '"CURRENTLEVEL": {"int": 2147483647}, "LASTLEVEL": {"int": 2147483647}, "HIGHSCORE": {"int": 2147483647}' 3
check_battle "settings" '"GraphicsQuality": {"int": 99}, "Sensitivity": {"float": 3e38}' 2
grep -q '^  stored: CURRENTLEVEL none, LASTLEVEL none, HIGHSCORE none$' "$work/battle.out" ||
  fail "$(grep stored: "$work/battle.out")"
prefs '"CURRENTLEVEL": {"int": -5}, "HIGHSCORE": {"int": 2147483647}'
"$ragtag" --headless --content "$content" --data-dir "$work/data" --scene arena1 --frames 2 >"$work/report.out" 2>&1 ||
  fail "report run: exit $?"
grep -q '^  stored: CURRENTLEVEL -5 (read as 0), LASTLEVEL none, HIGHSCORE 2147483647 (read as 0)$' "$work/report.out" ||
  fail "report: $(grep stored: "$work/report.out")"

# The whole campaign won and the game left on its final screen.
prefs '"CURRENTLEVEL": {"int": 200}, "LASTLEVEL": {"int": 200}'
printf 'wait 30\ntap-ui Canvas/Buttons/Campaign\nwait 40\ntap-ui Canvas/Levels/Continue\nwait 60\nquit\n' \
  >"$work/continue.txt"
"$ragtag" --headless --content "$content" --data-dir "$work/data" --scene mainmenu --script "$work/continue.txt" \
  >"$work/menu.out" 2>"$work/menu.err" || fail "menu: exit $? ($(tail -3 "$work/menu.err"))"
grep -q '^  scenes: mainmenu, now arena1$' "$work/menu.out" || fail "Continue: $(grep scenes: "$work/menu.out")"
grep -q '^  progress: level 1 next, 201 unlocked, ' "$work/menu.out" || fail "$(grep progress "$work/menu.out")"
grep -q '^  level title: 关卡 1$' "$work/menu.out" || fail "$(grep title "$work/menu.out")"
echo "$test_name: ok"
