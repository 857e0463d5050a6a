#!/usr/bin/env python3
"""Writes the unit catalogue content from the roster:

  content/templates/Units/Humanoid.json        the one active-ragdoll body
  content/templates/Units/<Name>.json          each type: extends Humanoid, sets its proportions
                                               and colours, adds headgear and held items
  content/templates/UnitData/<Name>.json       each type's record
  content/templates/Managers/UnitDataManager.json  the catalogue of all records by faction
  content/templates/Weapons/*, Effects/*           bombs, flasks, torrents, dropped objects, speed
                                               fields and their effects (blasts.py)
  content/templates/Projectiles/<Name>.json    what the throwing types throw, with their impact
                                               effects under Effects/ (launchers.py)

Run from anywhere: python3 tools/units/make_units.py [--check] [content dir]. Files are
rewritten only when their text changes; --check writes nothing and fails (exit 1, naming the
files) when the content differs from what the roster makes, or holds unit files it does not make.
"""

import json
import os
import sys

sys.dont_write_bytecode = True  # no cache files in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from blasts import add_ability, templates as blast_templates  # noqa: E402
from body import DEFAULT_SHAPE, build_body, diff_tree, entity, material, own_mesh, r4  # noqa: E402
from markers import cape, reflect_effect  # noqa: E402
from roster import FACTIONS, UNITS  # noqa: E402
from texts import NAMES, SPECIALS_EN  # noqa: E402
from weapons import add_weapon  # noqa: E402
from launchers import add_launcher, projectiles  # noqa: E402

ATTACH = {
    "head": ("Hip/Chest/Head", "Headgear"),
    "hand": ("Hip/Chest/UpperArmR/ForearmR/GripR", "Item"),
    "handL": ("Hip/Chest/UpperArmL/ForearmL/GripL", "ItemL"),
    "chest": ("Hip/Chest", "Gear"),
    "hip": ("Hip", "Tail"),
}

# Every text of a record: Chinese, Indonesian, English (the game's language values 0, 1, 2).
LANGUAGES = 3
# The catalogue's faction arrays, in faction order.
FACTION_FIELDS = ["classicUnit", "natureUnit", "militaryUnits", "oceanicUnit", "technologyUnit", "mythicalUnit",
                  "secretUnits"]


def speed_class(move):
    return "Slow" if move < 26 else ("Normal" if move < 36 else "Fast")


def part_entities(parts):
    out, used = [], {}
    for i, p in enumerate(parts):
        name = p["name"] or f"Part{i}"
        if name in used:
            used[name] += 1
            name = f"{name}{used[name]}"
        else:
            used[name] = 0
        mat = material(p["color"], p["em"], p["rough"])
        out.append(own_mesh(name, p["mesh"], mat, p["pos"], p["scale"], p["rot"], p["shadows"]))
    return out


def shape_of(u):
    sh = dict(DEFAULT_SHAPE)
    sh.update(u["shape"])
    return sh


def unit_template(u, base):
    sh = shape_of(u)
    tree, geo = build_body(sh)
    tree["name"] = u["name"]
    tree["components"][0]["unitDataName"] = u["name"]
    sets = diff_tree(base, tree)
    adds = {}
    for attach, rot, parts in u["gear"]:
        path, wrapper = ATTACH[attach]
        k = r4(geo.s * (geo.h if attach == "head" else 1.0))
        adds.setdefault(path, {"children": []})["children"].append(
            entity(wrapper, None, rot, None if k == 1 else (k, k, k), None, part_entities(parts)))
    if u["cape"]:
        adds.setdefault("", {}).setdefault("children", []).append(cape(u["cape"], geo))
    if u["naked"]:
        naked = {"type": "Naked", "isNoShirt": "shirt" in u["naked"], "isNoPants": "pants" in u["naked"]}
        adds.setdefault("", {}).setdefault("components", []).append(naked)
    # Wrappers attached twice to one point get distinct names.
    for patch in adds.values():
        names = {}
        for child in patch.get("children", []):
            n = child["name"]
            names[n] = names.get(n, 0) + 1
            if names[n] > 1:
                child["name"] = f"{n}{names[n]}"
    add_weapon(u, tree, sh["size"], sets, adds)
    add_ability(u, sets, adds)
    add_launcher(u, tree, sh["size"], sets, adds)
    return {"extends": "Units/Humanoid", "set": sets, "add": adds}


def find(tree, path):
    node = tree
    for seg in path.split("/"):
        node = next(c for c in node["children"] if c["name"] == seg)
    return node


def record(u, index):
    c = {"type": "UnitData"}
    if u["secret"]:
        c["_unitIndex"] = index
    c.update({
        "price": r4(u["price"]),
        "health": int(u["health"]),
        "movementSpeed": r4(u["move"]),
        "atkDamage": r4(u["dmg"]),
        "knockbackForce": r4(u["kb"]),
        "swingForce": r4(u["swing"]),
        "atkCooldown": r4(u["cd"]),
        "minimumCombatDistance": r4(u["mcd"]),
        "speed": speed_class(u["move"]),
        "targetType": u["target"],
        "attackRange": u["rng"],
        "names": list(NAMES[u["name"]]),
        "specials": list(u["special"]) + [SPECIALS_EN[u["name"]]] if u["special"] else [],
        "canAttackDirectly": u["direct"],
        "isDetachedWhenDead": u["detach"],
        "unitImage": f"sprites/units/{u['name']}_portrait.png",
        "unitIcon": f"sprites/units/{u['name']}.png",
        "unitPrefab": f"Units/{u['name']}",
        "canManual": u["manual"],
        "isSecret": u["secret"][0] if u["secret"] else 0,
        "isUnlocked": not u["secret"],
        "SecretText": list(u["secret"][1]) if u["secret"] else [],
        "weaponFamily": u["family"],
    })
    return {"root": {"name": u["name"], "components": [c]}}


def catalogue():
    comp = {"type": "UnitDataManager"}
    for faction, field in zip(FACTIONS, FACTION_FIELDS):
        comp[field] = [u["name"] for u in UNITS if u["faction"] == faction]
    # No children: the catalogue loads each named record on its own, so one broken record
    # leaves only itself out.
    return {"root": {"name": "UnitDataManager", "components": [comp]}}


def check_roster():
    names = [u["name"] for u in UNITS]
    assert len(names) == len(set(names)), "unit names must be unique"
    for u in UNITS:
        assert u["name"].isascii() and u["name"].isidentifier(), u["name"]
        assert u["faction"] in FACTIONS, u["name"]
        assert 18 <= u["move"] <= 50, u["name"]
        assert u["special"] is None or len(u["special"]) == 2, u["name"]
        assert (u["special"] is None) == (u["name"] not in SPECIALS_EN), f"{u['name']}: an English special for each special"
        assert len(NAMES.get(u["name"], ())) == LANGUAGES, f"{u['name']}: a name in each language"
        assert u["secret"] is None or (u["faction"] == "secret" and len(u["secret"][1]) == LANGUAGES), u["name"]
    for f in FACTIONS[:-1]:
        n = sum(u["faction"] == f for u in UNITS)
        assert 6 <= n <= 8, f"{f}: {n} types"
    secrets = sorted(u["secret"][0] for u in UNITS if u["secret"])
    assert secrets == [1, 2, 3, 4, 5], secrets


def dumps(value, indent=0, width=110):
    """JSON with short arrays and objects kept on one line."""
    flat = json.dumps(value, ensure_ascii=False, separators=(", ", ": "))
    if not isinstance(value, (dict, list)) or len(flat) + indent <= width:
        return flat
    pad, inner = " " * indent, " " * (indent + 1)
    if isinstance(value, list):
        items = [inner + dumps(v, indent + 1, width) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    items = [inner + json.dumps(k, ensure_ascii=False) + ": " + dumps(v, indent + 1, width) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + pad + "}"


def write(path, data, written, check):
    text = dumps(data) + "\n"
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                written.append((path, False))
                return
    written.append((path, True))
    if check:
        return
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    args = sys.argv[1:]
    check = "--check" in args
    args = [a for a in args if a != "--check"]
    content = args[0] if args else os.path.join(here, "..", "..", "content")
    templates = os.path.join(content, "templates")
    check_roster()
    base, _ = build_body(DEFAULT_SHAPE)
    written = []
    write(os.path.join(templates, "Units", "Humanoid.json"), {"root": base}, written, check)
    secret_index = 0
    for u in UNITS:
        write(os.path.join(templates, "Units", u["name"] + ".json"), unit_template(u, base), written, check)
        write(os.path.join(templates, "UnitData", u["name"] + ".json"), record(u, secret_index), written, check)
        if u["secret"]:
            secret_index += 1
    write(os.path.join(templates, "Managers", "UnitDataManager.json"), catalogue(), written, check)
    write(os.path.join(templates, "Effects", "Reflect.json"), reflect_effect(), written, check)
    for path, data in blast_templates():
        write(os.path.join(templates, *path.split("/")) + ".json", data, written, check)
    for path, template in projectiles().items():
        write(os.path.join(templates, *path.split("/")) + ".json", template, written, check)
    changed = [p for p, c in written if c]
    made = {os.path.normpath(p) for p, _ in written}
    strays = [os.path.join(templates, d, n) for d in ("Units", "UnitData")
              for n in sorted(os.listdir(os.path.join(templates, d)))
              if os.path.normpath(os.path.join(templates, d, n)) not in made]
    if check:
        for p in changed:
            print("differs from the roster: " + os.path.relpath(p, content))
        for p in strays:
            print("not made by the roster: " + os.path.relpath(p, content))
        sys.exit(1 if changed or strays else 0)
    for p in strays:
        print("not made by the roster (left alone): " + os.path.relpath(p, content))
    print(f"{len(written)} files, {len(changed)} changed")


if __name__ == "__main__":
    main()
