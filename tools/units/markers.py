"""What a unit shows of its state in battle: dead eyes, the stun and anger markers above its
head, the flames of a burn and the poison look, plus the effect spawned where a blow is
reflected. `add_markers(tree, geometry, shape)` hangs them on a body tree from body.py and
points the unit controller at them; `reflect_effect()` is the template Effects/Reflect.
"""

import math

from body import EFFECTS_LAYER, entity, material, own_mesh, r4, vec

POISON = "#58c83c"
STUN = "#ffe04a"
ANGER = "#ff3b2f"


def particles(name, position, colour, end_colour, *, rate=0.0, bursts=None, lifetime=0.6, size=0.2, end_size=0.05,
              speed=1.0, gravity=0.0, cone=25.0, radius=0.0, looping=True, duration=1.0, play=True):
    comp = {
        "type": "ParticleSystem",
        "looping": looping,
        "playOnEnable": play,
        "duration": duration,
        "rate": rate,
        "maxParticles": 120,
        "startSpeed": r4(speed),
        "startSpeedSpread": r4(speed * 0.4),
        "startSize": r4(size),
        "endSize": r4(end_size),
        "startColor": colour,
        "endColor": end_colour,
        "lifetime": r4(lifetime),
        "lifetimeSpread": r4(lifetime * 0.3),
        "gravity": r4(gravity),
        "coneAngle": r4(cone),
        "emitRadius": r4(radius),
        "additive": True,
    }
    if bursts:
        comp["bursts"] = bursts
    return entity(name, position, components=[comp])


def effect(name, colour, end_colour, *, bursts=None, additive=True, max_particles=120, position=None, active=True,
        looping=False, duration=0.5, **kw):
    """A particle system of its own on the effects layer: a one-off (or looping) visual, its bursts
    given as particle counts at time 0 (see particles)."""
    e = particles(name, position, vec(*colour), vec(*end_colour), bursts=[{"time": 0, "count": n} for n in bursts or []],
                  looping=looping, duration=r4(duration), **kw)
    e["layer"] = EFFECTS_LAYER
    comp = e["components"][0]
    comp["maxParticles"] = max_particles
    comp["additive"] = additive
    if not active:
        e["active"] = False
    return e


def dead_eyes(g):
    """Two crosses over the eyes (the head looks along +X), hidden until death."""
    s = g.s * g.h
    ink = material("#101010", roughness=0.4)
    crosses = []
    for side, z in (("L", -0.058), ("R", 0.058)):
        for i, tilt in enumerate((45, -45)):
            crosses.append(own_mesh(f"Cross{side}{i}", "Box", ink, (0.142 * s, 0.03 * s, z * s),
                                    (0.012 * s, 0.095 * s, 0.02 * s), (tilt, 0, 0), shadows=False))
    e = entity("DeadEyes", children=crosses)
    e["active"] = False
    return e


def stun_marker():
    """Three little stars circling above the head."""
    glow = material(STUN, (1.2, 1.0, 0.25), 0.3)
    stars = []
    for i in range(3):
        a = 2 * math.pi * i / 3
        stars.append(own_mesh(f"Star{i}", "Sphere", glow, (0.26 * math.cos(a), -0.2, 0.26 * math.sin(a)),
                              (0.09, 0.09, 0.09), shadows=False))
    return entity("Stunned", children=stars)


def anger_marker():
    """A red cross-vein mark above the head."""
    glow = material(ANGER, (1.3, 0.2, 0.1), 0.3)
    bars = [own_mesh(f"Vein{i}", "Box", glow, (0, -0.15, 0), (0.05, 0.22, 0.05), (0, 0, angle), shadows=False)
            for i, angle in enumerate((0, 90))]
    bars += [particles("Steam", (0, -0.1, 0), [1, 0.35, 0.25, 0.9], [1, 0.2, 0.1, 0], rate=8, lifetime=0.5,
                       size=0.12, speed=0.8, cone=35)]
    return entity("Anger", children=bars)


def burning(g):
    """Flames over the body, played while the unit burns."""
    return particles("Burning", (0, 0, 0), [1.0, 0.75, 0.25, 1.0], [0.9, 0.15, 0.05, 0.0], rate=45,
                     lifetime=0.55, size=0.3 * g.s, end_size=0.06, speed=1.4, gravity=-1.5, cone=20,
                     radius=0.22 * g.s * g.b, play=False)


LIMBS = ["Hip", "Hip/Chest", "Hip/Chest/Head", "Hip/Chest/UpperArmL", "Hip/Chest/UpperArmL/ForearmL",
         "Hip/Chest/UpperArmR", "Hip/Chest/UpperArmR/ForearmR", "Hip/ThighL", "Hip/ThighL/ShinL", "Hip/ThighR",
         "Hip/ThighR/ShinR"]


def skeleton():
    """The body's bones by name, for clothing to bind to."""
    return entity("Skeleton", components=[{"type": "Skin", "bones": LIMBS}])


def cape(colour, g):
    """A cape authored on a one-bone skeleton of its own, bound onto the body's chest at start-up."""
    s = g.s
    cloth = own_mesh("Cloth", "Box", material(colour, roughness=0.85), (-0.17 * s, -0.15 * s, 0),
                     (0.04 * s, 0.85 * s, 0.5 * s * g.b), (0, 0, -6))
    return entity("Cape", components=[
        {"type": "Skin", "bones": ["Cape/Bones/Chest"], "parts": ["Cape/Cloth"]},
        {"type": "BoneCombiner", "TargetMeshRenderer": "Skeleton"},
    ], children=[entity("Bones", children=[entity("Chest")]), cloth])


def add_markers(root, g):
    """Hangs the markers on `root` (the unit tree of build_body) and fills the controller's fields."""
    hip = root["children"][0]
    by_name = {c["name"]: c for c in hip["children"]}
    chest = by_name["Chest"]
    head = next(c for c in chest["children"] if c["name"] == "Head")
    head["children"].append(dead_eyes(g))
    # The path planner rides on the hip (it only plans); the corpse's obstacle lies with the hip
    # too, switched on at death so that the living walk round the body.
    obstacle = entity("NavObstacle", components=[{"type": "NavObstacle", "radius": r4(0.45 * g.s * max(g.b, 1.0)),
                                                   "height": r4(g.hip)}])
    obstacle["active"] = False
    hip["children"] += [entity("NavAgent", components=[{"type": "NavAgent"}]), obstacle]
    status = by_name["StatusPos"]
    status.setdefault("children", []).extend([stun_marker(), anger_marker()])
    chest["children"].append(burning(g))
    root["children"].append(skeleton())
    movement = root["components"][0]
    movement.update({
        "navAgent": "Hip/NavAgent",
        "navObstacle": "Hip/NavObstacle",
        "deadEyes": "Hip/Chest/Head/DeadEyes",
        "stunnedEffect": "Hip/StatusPos/Stunned",
        "angerEffect": "Hip/StatusPos/Anger",
        "BurningEffect": "Hip/Chest/Burning",
        "matPoison": material(POISON, (0.05, 0.2, 0.02), 0.6),
        "reflectEffect": "Effects/Reflect",
    })


def reflect_effect():
    """A white-blue flash of sparks where a blow bounces off."""
    flash = particles("Reflect", None, [0.8, 0.9, 1.0, 1.0], [0.3, 0.5, 1.0, 0.0], bursts=[{"time": 0, "count": 24}],
                      lifetime=0.35, size=0.16, end_size=0.02, speed=4.0, cone=70, looping=False, duration=0.4)
    return {"root": flash}


__all__ = ["add_markers", "reflect_effect", "vec"]
