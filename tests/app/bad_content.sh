#!/usr/bin/env bash
# Runs the real executable on copies of the content with one file made bad, and with bad
# folder options. Nothing crashes; each bad file is named with the field that is wrong; a unit
# record that is wrong leaves only itself out of the catalogue; the default walk fails (exit 1)
# when the main menu loads only in part; an option naming no usable folder or file is refused
# (exit 2) by its name.
set -u
ragtag=$1
content=$2
test_name=bad_content
source "$(dirname "$0")/test_setup.sh"

# A copy of the content whose files are links, with `file` (relative) written anew by python.
variant() {
  local name=$1 file=$2 edit=$3
  rm -rf "$work/$name"
  cp -rs "$content" "$work/$name"
  rm "$work/$name/$file"
  python3 - "$content/$file" "$work/$name/$file" "$edit" <<'PY'
import json, sys
source, target, edit = sys.argv[1:]
text = open(source, encoding="utf-8").read()
doc = json.loads(text)
def components(of, kind):
    found = []
    def walk(x):
        if isinstance(x, dict):
            if x.get("type") == kind: found.append(x)
            for v in x.values(): walk(v)
        elif isinstance(x, list):
            for v in x: walk(v)
    walk(of)
    return found
if edit == "deep":
    n = 100000
    text = '{"root": ' + '{"name": "Peasant", "children": [' * n + '{}' + ']}' * n + '}'
elif edit == "deeplist":
    n = 100000
    text = '{"levelCount": ' + '[' * n + ']' * n + '}'
elif edit == "truncate":
    text = text[: len(text) // 2]
else:
    exec(edit)
    text = json.dumps(doc, ensure_ascii=False)
open(target, "w", encoding="utf-8").write(text)
PY
}

# run NAME EXPECTED_EXIT ARGS...: runs on content variant NAME (or the real content for "-").
run() {
  local name=$1 want=$2
  shift 2
  local dir=$content
  [ "$name" = "-" ] || dir=$work/$name
  mkdir -p "$work/data-$name"
  "$ragtag" --headless --content "$dir" --data-dir "$work/data-$name" "$@" >"$work/out-$name" 2>"$work/err-$name"
  local got=$?
  [ "$got" -eq "$want" ] || fail "$name: exited $got, expected $want: $(tail -n 5 "$work/err-$name")"
}
expect_log() {
  local name=$1
  shift
  for part in "$@"; do
    grep -qF -- "$part" "$work/err-$name" || fail "$name: no log line with \"$part\": $(head -c 2000 "$work/err-$name")"
  done
}

# A unit record nested 100,000 deep: refused by its file, the catalogue goes on without it.
variant deep templates/UnitData/Peasant.json deep
run deep 0
expect_log deep "UnitData/Peasant.json: \$: expected arrays and objects nested at most 256 deep, got deeper" \
  "the record \"Peasant\" does not load; the unit catalogue goes on without it"

# The campaign table nested as deep: refused by its file too.
variant campaign levels/campaign.json deeplist
run campaign 0
expect_log campaign "levels/campaign.json: \$: expected arrays and objects nested at most 256 deep, got deeper"

# Unit records out of bounds: each left out, named by file and field.
variant price templates/UnitData/Swordsman.json 'components(doc, "UnitData")[0]["price"] = -5'
run price 0
expect_log price "classicUnit[1].price: expected 0 or more, up to 1e+06, got -5" "UnitData/Swordsman.json"
variant health templates/UnitData/Archer.json 'components(doc, "UnitData")[0]["health"] = -100'
run health 0
expect_log health "classicUnit[2].health: expected 0 or more, up to 1e+06, got -100"
variant prefab templates/UnitData/Archer.json 'del components(doc, "UnitData")[0]["unitPrefab"]'
run prefab 0
expect_log prefab "UnitData/Archer.json: unitPrefab: expected the template of the unit \"Archer\", got none"

# The rest of the catalogue still plays: level 1's Peasants arrive with Swordsman's record broken.
run price 0 --scene arena1 --level 1 --frames 30
grep -q "red army: 3 units:" "$work/out-price" || fail "price: level 1's red army did not arrive: $(cat "$work/out-price")"

# Levels: a budget or a position out of bounds refuse the level by file and field; a level
# without its unit list is one of no enemies, said so by file and field; the arena runs on.
variant budget levels/level001.json 'components(doc, "LevelUnitAndPosData")[0]["_levelMoney"] = -1e30'
run budget 0 --scene arena1 --level 1 --frames 30
expect_log budget "level001.json: \$.root.components[0]._levelMoney: expected a number from 0 to 1e+09, got -1e+30"
variant far levels/level001.json 'components(doc, "LevelUnitAndPosData")[0]["_unitAndPosArray"][0]["_unitPos"] = [1e30, 0, 0]'
run far 0 --scene arena1 --level 1 --frames 30
expect_log far "level001.json: \$.root.components[0]._unitAndPosArray[0]._unitPos: expected numbers from -1000 to 1000"
variant nolist levels/level001.json 'del components(doc, "LevelUnitAndPosData")[0]["_unitAndPosArray"]'
run nolist 0 --scene arena1 --level 1 --frames 30
expect_log nolist "level001.json: \$.root.components[0]: expected the field \"_unitAndPosArray\", got an object without it; taken as a level of no enemies"

# Bodies and colliders: a hip of no mass, a ground a 1e30 wide.
for mass in 0 -5 1e30; do
  variant "mass$mass" templates/Units/Humanoid.json "doc['root']['children'][0]['components'][0]['mass'] = $mass"
  run "mass$mass" 0 --scene arena1 --level 1 --frames 30
  expect_log "mass$mass" "Humanoid.json: \$.root.children[0].components[0].mass: expected a number from 0.001 to 100000"
done
variant ground scenes/arena1.json 'doc["entities"][5]["components"][0]["size"] = [1e30, 1, 1e30]'
run ground 0 --scene arena1 --frames 10
expect_log ground "arena1.json: \$.entities[5].components[0].size: expected numbers from 0 to 10000"

# A truncated main menu: named in the log, and the default walk fails.
variant menu scenes/mainmenu.json truncate
run menu 1
expect_log menu "mainmenu.json" "ragtag: the main menu loaded with"

# Options that name no usable folder or file.
run - 2 --script "$work"
expect_log - "--script takes an input script file, not the folder"
"$ragtag" --headless --content "$content" --data-dir "" >/dev/null 2>"$work/err-empty"
[ $? -eq 2 ] || fail "--data-dir \"\" must be refused"
grep -qF -- "--data-dir takes a folder, not an empty name" "$work/err-empty" || fail "empty --data-dir message: $(cat "$work/err-empty")"
echo "bad_content: ok"
