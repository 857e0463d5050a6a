#!/usr/bin/env python3
"""Writes the nine battle arenas (content/scenes/arena1.json .. arena9.json), the battle
screen canvas (content/templates/UI/BattleScreen.json) and the unit button of its battle-phase
list (content/templates/UI/ManualUnitButton.json) from one description, so the arenas share
one frame: the same ground collider, placement areas, camera home, grid corner, bounds and
battle controller wiring, each in its own scenery and light.

    python3 tools/arenas/make_arenas.py [--content DIR] [--preview]

--preview VIEW writes a copy whose battle screen shows the panels of one view (placement,
battle, result, ...) and whose arenas have no battle controller, to check the layout in a
screenshot; point --content at a scratch copy and never commit its output."""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import themes  # noqa: E402
import tutorial  # noqa: E402
import ui  # noqa: E402
from shapes import entity, group, hex_rgb, mix, part, shade  # noqa: E402

GROUND_LAYER = 8
IGNORE_RAYCAST_LAYER = 2
CAMERA_LAYER = 14  # touches only the ground and the bounds (content/physics/layers.json)
TEAM_BLUE = "#2f6fe0"
TEAM_RED = "#d93a32"

CAM_START = (-21, 10.5, 0)
CAM_ROTATION = (28, 90, 0)
CAMERA_FOV = 55

FIELD_X, FIELD_Z = 24, 16  # half extents of the fighting field


def camera(name, fov, extra=None, **kw):
    comps = [{"type": "Camera", "verticalFov": fov, "nearPlane": 0.3, "farPlane": 420}]
    comps += extra or []
    return entity(name, CAM_START, CAM_ROTATION, components=comps, **kw)


def free_camera():
    """The battle camera: a weightless body driven by velocity, with a ball the bounds feel
    (tagged MainCamera: leaving the arena sends it home), and its flight controls."""
    s = ui.ROOT + "/"
    comps = [
        {"type": "Body", "mass": 1, "affectedByGravity": False, "angularDamping": 0,
         "lockRotationX": True, "lockRotationY": True, "lockRotationZ": True},
        {"type": "SphereCollider", "radius": 0.5},
        {"type": "FreeCam", "joystickMoveGame": s + "JoystickMove", "joystickMovePlan": s + "JoystickPlan",
         "joystickRotate": s + "JoystickRotate"},
    ]
    return camera("Camera", CAMERA_FOV, comps, tag="MainCamera", layer=CAMERA_LAYER)


def bounds_shell(centre, size, thickness=2000.0):
    """The outside of the arena's box as six trigger slabs round it. Whatever enters one has
    left the arena; the bodies inside touch no trigger, so the bounds cost nothing while the
    battle stays in."""
    slabs = []
    for axis in range(3):
        for sign in (-1, 1):
            c = list(centre)
            c[axis] += sign * (size[axis] + thickness) * 0.5
            dims = [s + 2 * thickness for s in size]
            dims[axis] = thickness
            slabs.append({"type": "BoxCollider", "overlapOnly": True, "centre": c, "size": dims})
    return slabs


def place_area(name, x, tag, team, field_colour):
    """A trigger the placement ray hits, with a tinted patch and a bright edge to show it."""
    sx, sz = 18.0, 28.0
    tint = mix(field_colour, team, 0.62)
    if sum(hex_rgb(field_colour)) / 3 > 0.6:
        tint = shade(tint, 0.85)  # under a bright sun a light patch washes out
    edge = mix(team, "#ffffff", 0.15)
    glow = [c * 0.35 for c in (0.3, 0.5, 1.0)] if team == TEAM_BLUE else [c * 0.35 for c in (1.0, 0.3, 0.25)]
    w = 0.35
    kids = [
        part("Tint", "Box", tint, (0, 0.016, 0), (sx, 0.012, sz), shadows=False, roughness=0.9),
        part("EdgeNear", "Box", edge, (-sx * 0.5 + w * 0.5, 0.024, 0), (w, 0.012, sz), emission=glow, shadows=False),
        part("EdgeFar", "Box", edge, (sx * 0.5 - w * 0.5, 0.024, 0), (w, 0.012, sz), emission=glow, shadows=False),
        part("EdgeLeft", "Box", edge, (0, 0.024, -sz * 0.5 + w * 0.5), (sx, 0.012, w), emission=glow, shadows=False),
        part("EdgeRight", "Box", edge, (0, 0.024, sz * 0.5 - w * 0.5), (sx, 0.012, w), emission=glow, shadows=False),
    ]
    return entity(name, (x, 0, 0), tag=tag, layer=GROUND_LAYER,
                  components=[{"type": "BoxCollider", "overlapOnly": True, "size": [sx, 0.1, sz]}], children=kids)


def place_marker(field_colour):
    hole = mix(field_colour, TEAM_BLUE, 0.5)
    return entity("PlaceMarker", (0, 0, 0), active=False, children=[
        part("Ring", "Cylinder", "#ffffff", (0, 0.03, 0), (1.5, 0.008, 1.5), emission=(0.8, 0.9, 1.2), shadows=False),
        part("Hole", "Cylinder", hole, (0, 0.036, 0), (1.1, 0.008, 1.1), shadows=False),
        part("Dot", "Cylinder", "#ffffff", (0, 0.04, 0), (0.3, 0.008, 0.3), emission=(0.8, 0.9, 1.2), shadows=False),
        part("Arrow", "Cone", "#ffd24a", (0, 2.7, 0), (0.55, 0.8, 0.55), rotation=(180, 0, 0),
             emission=(0.9, 0.7, 0.1)),
    ])


def field_markings(theme):
    """The field's own surface, its border and centre line, and the theme's ground grid."""
    line = theme.line
    glow = getattr(theme, "line_glow", None)
    kids = [part("Surface", "Box", theme.field, (0, 0.004, 0), (2 * FIELD_X + 2, 0.008, 2 * FIELD_Z + 2),
                 shadows=False, roughness=0.95)]
    if theme.stripes:
        for i in range(9):
            if i % 2:
                z = -FIELD_Z - 1 + (i + 0.5) * (2 * FIELD_Z + 2) / 9
                kids.append(part(f"Stripe{i}", "Box", theme.stripes, (0, 0.009, z),
                                 (2 * FIELD_X + 2, 0.002, (2 * FIELD_Z + 2) / 9), shadows=False, roughness=0.95))
    w = 0.3
    for name, pos, size in [
        ("BorderNear", (-FIELD_X - 1 + w / 2, 0.011, 0), (w, 0.006, 2 * FIELD_Z + 2)),
        ("BorderFar", (FIELD_X + 1 - w / 2, 0.011, 0), (w, 0.006, 2 * FIELD_Z + 2)),
        ("BorderLeft", (0, 0.011, -FIELD_Z - 1 + w / 2), (2 * FIELD_X + 2, 0.006, w)),
        ("BorderRight", (0, 0.011, FIELD_Z + 1 - w / 2), (2 * FIELD_X + 2, 0.006, w)),
        ("CentreLine", (0, 0.011, 0), (0.22, 0.006, 2 * FIELD_Z + 2)),
    ]:
        kids.append(part(name, "Box", line, pos, size, emission=glow, shadows=False))
    kids.append(part("CentreSpot", "Cylinder", line, (0, 0.011, 0), (1.4, 0.003, 1.4), emission=glow, shadows=False))
    return group("Field", (0, 0, 0), kids)


def ground_grid(theme):
    if not (getattr(theme, "grid", False) or getattr(theme, "cobbles", False)):
        return None
    colour = "#323b55" if getattr(theme, "grid", False) else "#6c6a64"
    step = 4.0 if getattr(theme, "grid", False) else 2.5
    kids = []
    x0, x1, z0, z1 = -32, 38, -31, 31
    n = 0
    x = x0
    while x <= x1:
        if abs(x) > FIELD_X + 1.5:
            kids.append(part(f"X{n}", "Box", colour, (x, 0.003, 0), (0.1, 0.004, z1 - z0), shadows=False))
        else:
            for side, zc in (("L", (z0 - FIELD_Z - 1) / 2), ("R", (z1 + FIELD_Z + 1) / 2)):
                kids.append(part(f"X{n}{side}", "Box", colour, (x, 0.003, zc), (0.1, 0.004, z1 - FIELD_Z - 1),
                                 shadows=False))
        x += step
        n += 1
    z = z0
    n = 0
    while z <= z1:
        if abs(z) > FIELD_Z + 1.5:
            kids.append(part(f"Z{n}", "Box", colour, ((x0 + x1) / 2, 0.003, z), (x1 - x0, 0.004, 0.1), shadows=False))
        else:
            kids.append(part(f"Z{n}", "Box", colour, ((FIELD_X + 1 + x1) / 2, 0.003, z), (x1 - FIELD_X - 1, 0.004, 0.1),
                             shadows=False))
        z += step
        n += 1
    return group("Paving", (0, 0, 0), kids)


def land(theme):
    end = getattr(theme, "land_end_x", None)
    if end is None:
        return part("Land", "Plane", theme.ground, (0, 0, 0), (40, 1, 40), shadows=False, roughness=0.95)
    # Land that stops at a shore: 300 m deep on the camera's side of `end`.
    return part("Land", "Plane", theme.ground, (end - 150, 0, 0), (30, 1, 40), shadows=False, roughness=0.95)


def ground_collider(theme):
    end = getattr(theme, "land_end_x", None)
    x0, x1 = -50.0, (50.0 if end is None else end)
    return entity("Ground", ((x0 + x1) / 2, -0.5, 0), (0, 0, 0), (x1 - x0, 1, 90), layer=GROUND_LAYER,
                  components=[{"type": "BoxCollider", "size": [1, 1, 1]}])


# An endless front is composed while its budget holds this much, so the roster needs a unit
# at this price or below.
FRONT_MINIMUM_BUDGET = 90


def endless_roster(content):
    """Every unit type that is not secret and has a price, by template: what an endless front
    is drawn from."""
    folder = os.path.join(content, "templates", "UnitData")
    roster = []
    cheapest = None
    for file in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
        with open(os.path.join(folder, file), encoding="utf-8") as f:
            record = json.load(f)["root"]["components"][0]
        price = record.get("price", 0)
        if not record.get("isSecret") and price > 0:
            roster.append(record["unitPrefab"])
            cheapest = price if cheapest is None else min(cheapest, price)
    if roster and cheapest > FRONT_MINIMUM_BUDGET:
        sys.exit(f"make_arenas: the endless roster's cheapest unit costs {cheapest}, more than "
                 f"{FRONT_MINIMUM_BUDGET}; a front's last budget would go unspent")
    return roster


def battle_controller(roster):
    """The battle controller's object: the controller with its scene data, the placement input
    with the areas, the unit bar, and the battle screen's references."""
    controller = {
        "type": "BattleSystem",
        "_team1Parent": "Team1Parent",
        "_team2Parent": "Team2Parent",
        "cam": "Camera",
        "camStart": "CamStart",
        "thirdPersonCamera": "ThirdPersonCamera",
        "startSpawn": "StartSpawn",
        "spawnGapX": 3,
        "maxColumnSpawn": 7,
        "spawnGapZ": 3.5,
        "maxRowSpawn": 9,
        "_endlessUnits": roster,
    }
    placement = {
        "type": "PlacementInput",
        "currentPlaceableObject": "PlaceMarker",
        "PlaceAreaBlue": "PlaceAreaBlue",
        "PlaceAreaRed": "PlaceAreaRed",
        "_layerMask": ["Ground", "Units"],
    }
    bar = {"type": "UnitBar"}
    bar.update(ui.unit_bar_fields())
    screen = {"type": "BattleScreen", "gap": 350}
    screen.update(ui.screen_fields())
    return entity("BattleSystem", components=[controller, placement, bar, screen])


def arena(theme, roster):
    sun_spec = theme.sun
    entities = [
        entity("Environment", components=[theme.env]),
        entity("Sun", (0, 30, 0), sun_spec["rotation"], components=[sun_spec["light"]]),
        # Before the scene camera and active at load, so it is made first: while active it is the
        # first camera and renders. The battle switches it off at set-up until a unit is followed.
        camera("ThirdPersonCamera", 60, [{"type": "FollowCameraRig", "distance": 6, "height": 3, "lookHeight": 1}]),
        free_camera(),
        entity("CamStart", CAM_START, CAM_ROTATION),
        ground_collider(theme),
        group("Terrain", (0, 0, 0), [c for c in (land(theme), ground_grid(theme), field_markings(theme)) if c]),
        place_area("PlaceAreaBlue", -11, "Respawn", TEAM_BLUE, theme.field),
        place_area("PlaceAreaRed", 11, "RedArea", TEAM_RED, theme.field),
        place_marker(theme.field),
        entity("Team1Parent", (0, 0, 0)),
        entity("Team2Parent", (0, 0, 0)),
        entity("StartSpawn", (3, 0, -15.75)),
        entity("OutOfBounds", (0, 0, 0), tag="Untagged", layer=IGNORE_RAYCAST_LAYER,
               components=bounds_shell((0, 10, 0), (90, 60, 80)) + [{"type": "CollisionChecker"}]),
        group("Scenery", (0, 0, 0), theme.props),
    ]
    if theme.effects:
        entities.append(group("Effects", (0, 0, 0), theme.effects))
    screen = {"name": ui.ROOT, "template": "UI/BattleScreen"}
    if theme.index == 1:  # level 1 is played here: its tutorial lies over the battle screen
        screen["add"] = tutorial.canvas_additions()
    entities += [screen, battle_controller(roster)]
    return {"name": f"arena{theme.index}", "entities": entities}


# What each --preview view shows: top-level panels of the canvas by name.
PREVIEWS = {
    "placement": {"Top", "Bottom", "Information"},
    "plan": {"BackToPlan", "JoystickPlan"},
    "battle": {"TopManual", "Escape", "Zoom", "JoystickMove", "JoystickRotate"},
    "focus": {"TopManual", "Escape", "FocusPanel", "ManualPanel", "JoystickMove", "JoystickRotate"},
    "result": {"EndTop", "EndBottom"},
    "final": {"FinalMiddle", "FinalBottom"},
    "endless": {"BlockerEndless", "EndlessLose"},
    "sure": {"AreYouSureBlocker", "AreYouSure"},
    "revive": {"ContinueEndlessBlocker", "ContinueEndless"},
    "unlock": {"PanelUnlock"},
}


def preview(template, view, language):
    """The canvas with only the panels of one view shown, as the controller would show them,
    its labels in the given language."""
    shown = PREVIEWS[view]

    def reveal(e):
        e.pop("scale", None)
        e.pop("active", None)
        for c in e.get("components", []):
            if c.get("type") == "LocalizedText":
                c["text"] = c["stringText"][language]
                c["stringText"] = [c["text"]] * len(c["stringText"])
            if c.get("type") == "UiText" and c.get("text") == "":
                c["text"] = "资金不足" if e["name"] == "Information" else "100"
        for k in e.get("children", []):
            reveal(k)

    for child in template["root"]["children"]:
        if child["name"] in shown:
            reveal(child)
            if child["name"] == "Top":  # the controller shows one of the two money panels
                next(k for k in child["children"] if k["name"] == "MoneySandbox")["active"] = False
        else:
            child["active"] = False
        if child["name"] == "TopManual":
            content = child["children"][0]["children"][0]
            content["children"] = [{"name": f"Unit{i}", "template": "UI/ManualUnitButton"} for i in range(9)]
    return template


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--content", default=os.path.normpath(os.path.join(here, "..", "..", "content")))
    parser.add_argument("--preview", choices=sorted(PREVIEWS), help="write a layout check of one view instead")
    parser.add_argument("--language", type=int, choices=(0, 1), default=0, help="labels of a --preview")
    args = parser.parse_args()

    screen = ui.battle_screen()
    if args.preview:
        screen = preview(screen, args.preview, args.language)
    write(os.path.join(args.content, "templates", "UI", "BattleScreen.json"), screen)
    write(os.path.join(args.content, "templates", "UI", "ManualUnitButton.json"), ui.manual_unit_button())
    roster = endless_roster(args.content)
    for make in themes.THEMES:
        theme = make()
        scene = arena(theme, roster)
        if args.preview:
            scene["entities"] = [e for e in scene["entities"] if e["name"] != "BattleSystem"]
        write(os.path.join(args.content, "scenes", f"arena{theme.index}.json"), scene)
    print(f"wrote 9 arenas and the battle screen under {args.content}")


if __name__ == "__main__":
    main()
