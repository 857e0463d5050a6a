"""Melee weapons: the held item of every unit type that fights hand to hand becomes a weapon.

`add_weapon(u, tree, size, sets, adds)` turns the item in the right hand of a melee type into a body
of its own (a solid box around its looks, a trigger box over its striking part, a stiff joint
to the forearm), with the Weapon component, its hit sounds and spark, and an aiming point in
front of the unit at chest height; the unit's controller gets it as its weapon. Types whose
ability comes in a later family (and ranged types) are left as they are.
"""

import math

from body import MASS, WEAPONS_LAYER, drive, entity, find, r4, vec

GRIP_PATH = "Hip/Chest/UpperArmR/ForearmR/GripR"
FOREARM_PATH = "Hip/Chest/UpperArmR/ForearmR"
AIM_NAME = "AimPoint"

# Families that fight with an ordinary melee weapon: the plain ones, the weapon with an effect,
# and the skills that fight beside a weapon.
MELEE_FAMILIES = {
    "MeleeWeapon", "WeaponEffect", "ProjectileShield", "MoraleSupport", "Teacher", "SpeedEffect", "Hookey",
    "Mailman", "ClawLaser", "Tnabstune", "Kunai",
}

# What each kind of weapon sounds like when it lands (one picked at random per hit).
CLIPS = {
    "blade": ["sounds/hit_sword.wav"],
    "blunt": ["sounds/hit_blunt.wav"],
    "fist": ["sounds/fist.wav", "sounds/hit_punch.wav"],
}
SPARK = "Effects/HitSpark"

# Each melee type's weapon: its kind and its mass (kg) on a body of the standard build; bodies
# with heavier forearms carry proportionally heavier weapons (see add_weapon). A weapon hangs
# at the fist of a 0.5 kg forearm held by 40 N*m/rad: past about 0.9 kg the arm sags more than
# 10 degrees out of its ready pose, and stiffer arm joints make the light limbs shake.
WEAPONS = {
    "Peasant": ("blade", 0.7),      # pitchfork
    "Swordsman": ("blade", 0.8),
    "Shieldbearer": ("blade", 0.7),  # short sword
    "Bannerman": ("blunt", 0.8),    # banner pole
    "Berserker": ("blade", 0.9),    # double axe
    "King": ("blade", 0.9),         # great sword
    "Sprout": ("blunt", 0.3),       # leafy stick
    "HoneyBear": ("blunt", 0.8),    # honey pot
    "Gorilla": ("fist", 0.9),
    "Recruit": ("blade", 0.4),      # knife
    "Pirate": ("blade", 0.8),       # cutlass
    "Fisherman": ("blunt", 0.5),    # rod
    "LaserCrab": ("fist", 0.8),     # claw
    "SeaKing": ("blade", 0.9),      # trident
    "Cyborg": ("blunt", 0.6),       # baton
    "Hacker": ("blunt", 0.6),       # laptop
    "Teleporter": ("blade", 0.4),   # kunai
    "Mech": ("blunt", 0.9),         # hammer
    "Goblin": ("blade", 0.4),       # dagger
    "Minotaur": ("blade", 0.9),     # axe
    "Titan": ("blunt", 0.9),        # club
    "Louver": ("blunt", 0.3),       # rose
}

MIN_DELAY, MAX_DELAY = 0.1, 0.5  # seconds of wind-up before a swing
JOINT_SPRING = 60.0  # N*m/rad on the standard build (from about 120 the light arm shakes); damper 2 %
STRIKE_FROM = 0.1  # the striking part of a long item starts this far above the fist (m, size 1)
LONG_ITEM = 0.3  # an item reaching higher than this above the fist strikes with its upper part
TRIGGER_MARGIN = 0.03  # the trigger box reaches this far beyond the striking part (m, size 1)

# Half extents of each primitive mesh at scale 1.
HALF = {"Box": (0.5, 0.5, 0.5), "Sphere": (0.5, 0.5, 0.5), "Cone": (0.5, 0.5, 0.5),
        "Cylinder": (0.5, 1.0, 0.5), "Capsule": (0.5, 1.0, 0.5)}


def has_weapon(u):
    return u["rng"] == "Melee" and u["family"] in MELEE_FAMILIES


def _rotate(p, rot):
    """`p` turned by Euler degrees (applied Z, then X, then Y, as entities do)."""
    if not rot:
        return p
    x, y, z = p
    rx, ry, rz = (math.radians(a) for a in rot)
    x, y = x * math.cos(rz) - y * math.sin(rz), x * math.sin(rz) + y * math.cos(rz)
    y, z = y * math.cos(rx) - z * math.sin(rx), y * math.sin(rx) + z * math.cos(rx)
    x, z = x * math.cos(ry) + z * math.sin(ry), -x * math.sin(ry) + z * math.cos(ry)
    return (x, y, z)


def _bounds(parts):
    """The box (min corner, max corner) around the parts' meshes, in the item's frame."""
    lo, hi = [math.inf] * 3, [-math.inf] * 3
    for p in parts:
        h = [a * s for a, s in zip(HALF[p["mesh"]], p["scale"])]
        for corner in ((sx * h[0], sy * h[1], sz * h[2]) for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)):
            q = [c + o for c, o in zip(_rotate(corner, p["rot"]), p["pos"])]
            lo = [min(a, b) for a, b in zip(lo, q)]
            hi = [max(a, b) for a, b in zip(hi, q)]
    return lo, hi


def _box(lo, hi, margin=0.0, **extra):
    c = {"type": "BoxCollider"}
    c.update(extra)
    c["centre"] = vec(*((a + b) / 2 for a, b in zip(lo, hi)))
    c["size"] = vec(*(b - a + 2 * margin for a, b in zip(lo, hi)))
    return c


def _hand_parts(u):
    return next((parts for attach, _, parts in u["gear"] if attach == "hand"), None)


def add_weapon(u, tree, size, sets, adds):
    """Makes the held item of melee type `u` its weapon (nothing for other types).

    `tree` is the type's full body and `size` its overall scale; `sets` and `adds` are its
    template's patches: the item's wrapper entity in `adds` gains the weapon's components.
    """
    if not has_weapon(u):
        return
    kind, mass = WEAPONS[u["name"]]
    parts = _hand_parts(u)
    assert parts, f"{u['name']}: a melee type needs an item in its right hand"
    item = next(c for c in adds[GRIP_PATH]["children"] if c["name"] == "Item")

    # The forearm's mass says how strong the arm is (its springs grow with it): the weapon's
    # mass and joint follow it.
    forearm = find(tree, FOREARM_PATH)
    forearm_mass = next(c for c in forearm["components"] if c["type"] == "Body")["mass"]
    arm = forearm_mass / MASS["Forearm"]

    lo, hi = _bounds(parts)
    strike_lo = list(lo)
    if hi[1] > LONG_ITEM:
        strike_lo[1] = max(lo[1], STRIKE_FROM)
    item["layer"] = WEAPONS_LAYER
    item["components"] = [
        {"type": "Body", "mass": r4(mass * arm)},
        _box(lo, hi),
        _box(strike_lo, hi, TRIGGER_MARGIN, overlapOnly=True),
        {
            "type": "DriveJoint",
            "otherBody": FOREARM_PATH,
            "twistDrive": drive(JOINT_SPRING * arm * size),
            "swingDrive": drive(JOINT_SPRING * arm * size),
        },
        {"type": "AudioSource"},
        {
            "type": "Weapon",
            "targetHit": "Hip/" + AIM_NAME,
            "MinimalDelay": MIN_DELAY,
            "MaximalDelay": MAX_DELAY,
            "audioClips": CLIPS[kind],
            "particleEffect": SPARK,
        },
    ]
    if u.get("effect"):
        item["components"].append(dict({"type": "WeaponEffect"}, **u["effect"]))

    # The aiming point: in front of the unit at chest height, turning with the hip.
    chest = find(tree, "Hip/Chest")["position"][1]
    adds.setdefault("Hip", {"children": []})["children"].append(
        entity(AIM_NAME, (0.9 * size, chest, 0)))
    sets.setdefault(":Movement", {})["weaponScript"] = GRIP_PATH + "/Item"


