#!/usr/bin/env bash
# The settings panel played in a window under a virtual X display, twice on one data folder.
# Run 1, from a stored quality 2: the menu, the settings panel, Indonesian, quality 0, music
# off, back (which stores them), quit. Run 2: the game starts with those settings in force.
# The screenshots show it: a language switch redraws every label of the open panel at once, and
# the same menu frame has the vignette (darker top corners than further in along the same
# rows of sky) at quality 2 and not at quality 0.
set -u
ragtag=$1
content=$2
here=$(dirname "$0")
test_name=window_settings
# shellcheck source=window_test_setup.sh
source "$here/window_test_setup.sh"

read -r run_content opener < <(python3 "$here/settings_shots.py" opener "$content" "$work/content") ||
  fail "cannot find how the settings panel opens"
echo "$test_name: the settings open with $opener"

mkdir -p "$work/data"
cat >"$work/data/prefs.json" <<'PREFS'
{"version": 1, "values": {"GraphicsQuality": {"int": 2}, "ChangeLanguage": {"int": 0}}}
PREFS

# Both runs from the start-up splash; the menu frame is shot at the same frame in each.
cat >"$work/first.txt" <<SCRIPT
size 640 360
wait-seconds 2.5
screenshot menu
tap-ui $opener
wait 45
screenshot panel_zh
tap-ui Canvas/Settings/Language/Indonesian
wait 12
screenshot panel_id
tap-ui Canvas/Settings/Quality/Low
wait 2
tap-ui Canvas/Settings/Sounds/Music
wait 2
tap-ui Canvas/Settings/Back
wait 2
quit
SCRIPT
cat >"$work/second.txt" <<'SCRIPT'
size 640 360
wait-seconds 2.5
screenshot menu
quit
SCRIPT

play() {
  local name=$1
  mkdir -p "$work/$name"
  xvfb-run -a -s "-screen 0 1280x720x24" "$ragtag" --content "$run_content" --data-dir "$work/data" \
    --script "$work/$name.txt" --screenshot-dir "$work/$name" >"$work/$name.out" 2>&1 ||
    fail "$name: exit $?: $(tail -5 "$work/$name.out")"
  grep -v "^ALSA" "$work/$name.out"
}

play first
grep -q "^ragtag: settings in force: quality 2, music on, effects on, language 中文," "$work/first.out" ||
  fail "first: the menu did not open with the stored quality 2"
stored() {
  python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["values"].get(sys.argv[2], {}).get("int"))' \
    "$work/data/prefs.json" "$1"
}
[ "$(stored GraphicsQuality)" = 0 ] || fail "first: GraphicsQuality stored as $(stored GraphicsQuality), not 0"
[ "$(stored IsBGMMuted)" = 1 ] || fail "first: IsBGMMuted stored as $(stored IsBGMMuted), not 1"
[ "$(stored IsSFXMuted)" = 0 ] || fail "first: IsSFXMuted stored as $(stored IsSFXMuted), not 0"
[ "$(stored ChangeLanguage)" = 1 ] || fail "first: ChangeLanguage stored as $(stored ChangeLanguage), not 1"

play second
grep -q "^ragtag: settings in force: quality 0, music off, effects on, language Bahasa Indonesia," "$work/second.out" ||
  fail "second: the menu did not open with the settings of the first run"
grep -q "on mainmenu in .*, quality 0;" "$work/second.out" || fail "second: the renderer did not draw at quality 0"

python3 "$here/pngcheck.py" varied 640 360 "$work/first/menu.png" "$work/first/panel_zh.png" \
  "$work/first/panel_id.png" "$work/second/menu.png" || exit 1
python3 "$here/settings_shots.py" labels "$run_content" 640 360 "$work/first/panel_zh.png" "$work/first/panel_id.png" ||
  fail "the language switch did not redraw every label of the panel"

high=$(python3 "$here/settings_shots.py" vignette "$work/first/menu.png") || exit 1
plain=$(python3 "$here/settings_shots.py" vignette "$work/second/menu.png") || exit 1
echo "$test_name: corner over inner sky brightness: $high at quality 2, $plain at quality 0"
awk -v h="$high" -v p="$plain" 'BEGIN { exit !(p > 0.95 && h < p - 0.08) }' ||
  fail "the vignette does not tell quality 2 ($high) from quality 0 ($plain)"
echo "$test_name: ok"
