"""Thrown weapons: every unit type of the "Spear" or "Bowl" family throws projectiles.

`add_launcher(u, tree, size, sets, adds)` gives such a type a launcher on its right hand: an
entity beside the held item carrying the Spear (or Bowl) component, whose hand item is the
held item, or the named part of it that leaves the hand (the Archer's nocked arrow, not his
bow): hidden after each throw, shown again late in the cooldown, and whose launch point
sits in front of the unit at head height, clear of its own limbs, turning with the hip. The
unit's controller gets the launcher as its weapon.

`projectiles()` makes the projectile templates (Projectiles/<name>) and their impact effects:
a body flying under gravity, a trigger box on the "Projectiles" layer tagged "Projectiles"
along its nose (+Z), a trail, an audio source with the hit sound and the Throwable component.
"""

from body import EFFECTS_LAYER, PROJECTILES_LAYER, entity, find, material, own_mesh, r4, vec
from markers import effect

GRIP_PATH = "Hip/Chest/UpperArmR/ForearmR/GripR"
LAUNCHER_NAME = "Launcher"
LAUNCH_POINT = "LaunchPoint"

LAUNCHER_FAMILIES = {"Spear": "Spear", "Bowl": "Bowl"}

MIN_DELAY, MAX_DELAY = 0.1, 0.4  # seconds of wind-up before a throw
# Ahead of the hip and above the chest: the launch point must lie outside the thrower's own
# colliders, since a sticking projectile damages the first unit part it enters.
LAUNCH_AHEAD = 0.8
LAUNCH_ABOVE_CHEST = 0.35

WOOD = "#8a5a2e"
STEEL = "#b8bec6"

# Each throwing type: its projectile, the flight time its throws are aimed for (s) and, for a
# burst thrower, the throws per attack and the seconds between them.
LAUNCHERS = {
    "Archer": {"projectile": "Arrow", "throwDuration": 1.0, "onHand": "Nocked"},
    "Harpooner": {"projectile": "Harpoon", "throwDuration": 1.0},
    "Bakso": {"projectile": "Meatball", "throwDuration": 0.9, "throwTimes": 3, "delayThrow": 0.25},
}


def has_launcher(u):
    return u["family"] in LAUNCHER_FAMILIES


def add_launcher(u, tree, size, sets, adds):
    """Gives throwing type `u` its launcher (nothing for other types).

    `tree` is the type's full body and `size` its overall scale; `sets` and `adds` are its
    template's patches: the launcher joins the hand's children in `adds`.
    """
    if not has_launcher(u):
        return
    launcher = LAUNCHERS[u["name"]]
    hand = adds.get(GRIP_PATH)
    assert hand and any(c["name"] == "Item" for c in hand["children"]), f"{u['name']}: a thrower holds an item"
    comp = {
        "type": LAUNCHER_FAMILIES[u["family"]],
        "targetHit": "Hip/" + LAUNCH_POINT,
        "objectOnHand": GRIP_PATH + "/Item" + ("/" + launcher["onHand"] if "onHand" in launcher else ""),
        "throwDuration": launcher["throwDuration"],
        "MinimalDelay": MIN_DELAY,
        "MaximalDelay": MAX_DELAY,
        "spearObject": "Projectiles/" + launcher["projectile"],
    }
    if "throwTimes" in launcher:
        comp["throwTimes"] = launcher["throwTimes"]
        comp["delayThrow"] = launcher["delayThrow"]
    hand["children"].append(entity(LAUNCHER_NAME, components=[comp]))

    chest = find(tree, "Hip/Chest")["position"][1]
    adds.setdefault("Hip", {"children": []})["children"].append(
        entity(LAUNCH_POINT, (r4(LAUNCH_AHEAD * size), r4(chest + LAUNCH_ABOVE_CHEST * size), 0)))
    sets.setdefault(":Movement", {})["weaponScript"] = GRIP_PATH + "/" + LAUNCHER_NAME



def _mesh(name, kind, color, position, scale, rotation=None, rough=None):
    return own_mesh(name, kind, material(color, roughness=rough), position, scale, rotation)


def _projectile(name, parts, *, mass, box, clip, effect, trail, life=5.0, hit=3.0, stuck=True, direct=False):
    """One projectile template: `box` is the trigger's (centre, size), `trail` (width, time, colour)."""
    centre, size = box
    width, time, colour = trail
    for p in parts:
        p["layer"] = PROJECTILES_LAYER
    root = entity(name, layer=PROJECTILES_LAYER, components=[
        {"type": "Body", "mass": r4(mass)},
        {"type": "BoxCollider", "overlapOnly": True, "centre": vec(*centre), "size": vec(*size)},
        {"type": "TrailVisual", "time": r4(time), "width": r4(width), "endWidth": 0.0, "minDistance": 0.05,
         "color": colour + [0.7], "endColor": colour + [0.0]},
        {"type": "AudioSource"},
        {"type": "Throwable", "IsStuck": stuck, "directDestroy": direct, "lifeTimer": life, "hitTimer": hit,
         "IsGiveStun": False, "stunDutation": 0.5, "IsGiveBurn": False, "burnDutation": 0.5,
         "_clip": clip, "particleEffect": effect, "destroyEffectDuration": 1.0},
    ], children=parts)
    root["tag"] = "Projectiles"
    return {"root": root}


def _burst(name, colour, end_colour, count, speed, size, lifetime, gravity):
    """A one-off puff of `count` particles where a projectile struck."""
    return {"root": effect(name, colour, end_colour, bursts=[count], additive=False, max_particles=count + 4,
                           duration=0.1, lifetime=lifetime, size=size, end_size=size * 0.3, speed=speed,
                           gravity=gravity, cone=80)}


def projectiles():
    """{template path: template} for every projectile and impact effect."""
    arrow = [
        _mesh("Shaft", "Cylinder", WOOD, (0, 0, 0), (0.022, 0.35, 0.022), (90, 0, 0)),
        _mesh("Head", "Cone", STEEL, (0, 0, 0.38), (0.045, 0.07, 0.045), (90, 0, 0), rough=0.3),
        _mesh("Fletching", "Box", "#d23a2a", (0, 0, -0.3), (0.005, 0.06, 0.1)),
    ]
    harpoon = [
        _mesh("Shaft", "Cylinder", WOOD, (0, 0, -0.1), (0.035, 0.6, 0.035), (90, 0, 0)),
        _mesh("Head", "Cone", STEEL, (0, 0, 0.58), (0.08, 0.16, 0.08), (90, 0, 0), rough=0.25),
        _mesh("Barbs", "Box", STEEL, (0, 0, 0.48), (0.015, 0.14, 0.08)),
        _mesh("Ring", "Cylinder", "#f2f2ee", (0, 0, -0.68), (0.06, 0.03, 0.06), (90, 0, 0)),
    ]
    meatball = [
        _mesh("Ball", "Sphere", "#7a4a2a", (0, 0, 0), (0.2, 0.2, 0.2), rough=0.8),
        _mesh("Drip", "Sphere", "#c9892a", (0, 0.05, -0.08), (0.1, 0.06, 0.1)),
    ]
    return {
        "Projectiles/Arrow": _projectile("Arrow", arrow, mass=0.1, box=((0, 0, 0.1), (0.1, 0.1, 0.7)),
                                         clip="sounds/arrow_hit.wav", effect="Effects/ProjectileHit",
                                         trail=(0.04, 0.25, [1.0, 1.0, 0.95])),
        "Projectiles/Harpoon": _projectile("Harpoon", harpoon, mass=0.6, box=((0, 0, 0.1), (0.14, 0.14, 1.3)),
                                           clip="sounds/arrow_hit.wav", effect="Effects/ProjectileHit",
                                           trail=(0.07, 0.3, [0.75, 0.9, 1.0])),
        # A meatball bursts on whatever it strikes: gone at once from a unit, soon from the ground.
        "Projectiles/Meatball": _projectile("Meatball", meatball, mass=0.3, box=((0, 0, 0), (0.24, 0.24, 0.24)),
                                            clip="sounds/hit_blunt.wav", effect="Effects/SoupSplash", hit=0.4,
                                            direct=True, trail=(0.12, 0.2, [0.8, 0.55, 0.2])),
        "Effects/ProjectileHit": _burst("ProjectileHit", [0.85, 0.75, 0.55, 1], [0.6, 0.5, 0.35, 0], 12, 2.5, 0.07,
                                        0.4, 6),
        "Effects/SoupSplash": _burst("SoupSplash", [0.85, 0.55, 0.2, 1], [0.7, 0.4, 0.15, 0], 18, 3.0, 0.1, 0.5, 9),
    }
