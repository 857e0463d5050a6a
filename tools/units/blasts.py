"""Blasts, dropped objects and speed fields: the templates abilities spawn, and the drop ability
of the types that fight by dropping something on the enemy's head.

`templates()` gives (resource path, template) for every object written under content/templates:

  Weapons/Bomb            a thrown or dropped bomb (Explosion): fused, blows up on an enemy touch
  Weapons/PoisonFlask     a thrown flask (Poison) that bursts into Effects/PoisonCloud
  Weapons/WaterTorrent    a bubbling spot (WaterTorrent) that erupts after two seconds
  Weapons/Log, Boulder, Shell, Rock   objects dropped on a unit (DroppableObject)
  Weapons/SlowField, SpeedField       flat fields that change the speed of units walking in
  Effects/BigExplosion, SmallExplosion, PoisonCloud, DustImpact   what those leave behind

`add_ability(u, sets, adds)` gives a type of the "SpawnObjectUnit" family its ability on the item
in its right hand (which stays a plain held prop) and makes it the unit's weapon. Spawners
overwrite the damage, radius and fuse of what they create; the values here make a bomb, flask
or torrent placed on its own (the input scripts' `spawn` command) act like a real one.
"""

from body import DEFAULT_LAYER, EFFECTS_LAYER, PROJECTILES_LAYER, TRIGGERS_LAYER, entity, material, own_mesh, r4, vec
from markers import effect, particles

GRIP_PATH = "Hip/Chest/UpperArmR/ForearmR/GripR"

# What each dropping type drops, and the sound of its call.
DROPS = {
    "Treant": ("Weapons/Log", "sounds/throw.wav"),
    "Mortarman": ("Weapons/Shell", "sounds/gun_shot.wav"),
    "Cyclops": ("Weapons/Boulder", "sounds/throw.wav"),
}


def _sound(clip, volume=1.0):
    return {"type": "AudioSource", "clip": clip, "volume": r4(volume), "playOnStart": True}


def explosion(name, scale):
    """A blast's leftovers: a white flash, a fireball, sparks and smoke, and the bang."""
    s = scale
    flash = effect("Flash", (1, 0.97, 0.85, 1), (1, 0.8, 0.4, 0), bursts=[1], lifetime=0.16, size=3.2 * s,
                end_size=5.0 * s, speed=0, duration=0.1)
    fire = effect("Fire", (1, 0.75, 0.25, 1), (0.9, 0.2, 0.05, 0), bursts=[int(45 * s)], lifetime=0.55, size=0.9 * s,
               end_size=0.25 * s, speed=5.5 * s, gravity=-2, cone=180, radius=0.3 * s, duration=0.2)
    sparks = effect("Sparks", (1, 0.9, 0.55, 1), (1, 0.4, 0.1, 0), bursts=[int(40 * s)], lifetime=0.8, size=0.1,
                 end_size=0.03, speed=11 * s, gravity=9, cone=80, duration=0.2)
    smoke = effect("Smoke", (0.33, 0.31, 0.29, 0.85), (0.2, 0.2, 0.2, 0), bursts=[int(25 * s)], lifetime=1.6,
                size=0.9 * s, end_size=2.2 * s, speed=2.2 * s, gravity=-1.2, cone=180, radius=0.5 * s, duration=0.3,
                additive=False)
    root = entity(name, components=[_sound("sounds/explosion.wav", min(1.0, 0.6 + 0.4 * s))],
                  children=[flash, fire, sparks, smoke], layer=EFFECTS_LAYER)
    return {"root": root}


def poison_cloud():
    """A low green cloud that hangs for a moment, with the hiss of the flask."""
    burst = effect("Burst", (0.45, 0.95, 0.25, 0.9), (0.2, 0.6, 0.1, 0), bursts=[50], lifetime=1.4, size=0.7,
                end_size=1.6, speed=2.5, gravity=-0.4, cone=180, radius=0.6, duration=0.2, additive=False)
    haze = effect("Haze", (0.5, 1.0, 0.3, 0.5), (0.3, 0.7, 0.1, 0), rate=30, lifetime=1.0, size=0.5, end_size=1.2,
               speed=0.6, gravity=-0.3, cone=180, radius=1.8, duration=1.2)
    return {"root": entity("PoisonCloud", components=[_sound("sounds/poison.wav")], children=[burst, haze],
                           layer=EFFECTS_LAYER)}


def dust_impact():
    """Earth thrown up where something heavy lands."""
    dust = effect("Dust", (0.62, 0.52, 0.38, 0.9), (0.45, 0.4, 0.32, 0), bursts=[30], lifetime=0.9, size=0.35,
               end_size=0.9, speed=3.0, gravity=3, cone=70, radius=0.3, duration=0.2, additive=False)
    chips = effect("Chips", (0.4, 0.32, 0.22, 1), (0.3, 0.25, 0.2, 0), bursts=[14], lifetime=0.7, size=0.09,
                end_size=0.06, speed=5.0, gravity=12, cone=60, duration=0.2, additive=False)
    return {"root": entity("DustImpact", children=[dust, chips], layer=EFFECTS_LAYER)}


def bomb():
    """A round black bomb with a glowing fuse: 80 damage in 4 m, a hard push, a 2.5 s fuse."""
    looks = [own_mesh("Shell", "Sphere", material("#1d1d20", roughness=0.35), (0, 0, 0), (0.5, 0.5, 0.5)),
             own_mesh("Cap", "Cylinder", material("#5a5a60", roughness=0.3), (0, 0.26, 0), (0.14, 0.05, 0.14)),
             own_mesh("Fuse", "Cylinder", material("#ffb040", (2.5, 1.2, 0.2)), (0, 0.34, 0), (0.03, 0.08, 0.03),
                      shadows=False)]
    spark = effect("FuseSpark", (1, 0.85, 0.4, 1), (1, 0.3, 0.05, 0), rate=40, lifetime=0.25, size=0.07, end_size=0.01,
                speed=1.5, gravity=2, cone=60, looping=True, duration=1, position=(0, 0.42, 0))
    for part in looks:
        part["layer"] = PROJECTILES_LAYER
    root = entity("Bomb", components=[
        {"type": "Body", "mass": 2, "continuousCollision": True, "angularDamping": 0.5},
        {"type": "SphereCollider", "radius": 0.25},
        {"type": "SphereCollider", "radius": 0.4, "overlapOnly": True},
        {"type": "Explosion", "damage": 80, "radius": 4, "knockbackForce": 1800, "durationExplode": 2.5,
         "isHoming": False, "isBigExplosion": True, "bigExplosionEffect": "Effects/BigExplosion",
         "smallExplosionEffect": "Effects/SmallExplosion"},
    ], children=looks + [spark], layer=PROJECTILES_LAYER)
    return {"root": root}


def poison_flask():
    """A green glass flask that bursts into a 3 m cloud: 20 damage and 5 s of poison."""
    glow = (0.5, 1.6, 0.2)
    looks = [own_mesh("Bulb", "Sphere", material("#5ad13a", glow, 0.15), (0, 0, 0), (0.3, 0.3, 0.3)),
             own_mesh("Neck", "Cylinder", material("#5ad13a", glow, 0.15), (0, 0.18, 0), (0.09, 0.08, 0.09)),
             own_mesh("Cork", "Cylinder", material("#8a5a2b"), (0, 0.27, 0), (0.1, 0.04, 0.1))]
    for part in looks:
        part["layer"] = PROJECTILES_LAYER
    root = entity("PoisonFlask", components=[
        {"type": "Body", "mass": 0.5, "continuousCollision": True},
        {"type": "SphereCollider", "radius": 0.15},
        {"type": "SphereCollider", "radius": 0.25, "overlapOnly": True},
        {"type": "Poison", "weaponDamage": 20, "radius": 3, "durationExplode": 3, "poisonDuration": 5,
         "poisonEffect": "Effects/PoisonCloud"},
    ], children=looks, layer=PROJECTILES_LAYER)
    return {"root": root}


def water_torrent():
    """A bubbling puddle that erupts after 2 s into a column of water: 40 damage in 3 m, and
    everything around thrown high."""
    puddle = own_mesh("Puddle", "Cylinder", material("#3a86c8", (0.05, 0.2, 0.45), 0.05), (0, 0.01, 0),
                      (2.6, 0.01, 2.6), shadows=False)
    bubbles = effect("Bubbles", (0.75, 0.9, 1, 0.9), (0.5, 0.75, 1, 0), rate=35, lifetime=0.6, size=0.16,
                  end_size=0.05, speed=1.4, gravity=1.5, cone=30, radius=1.1, looping=True, duration=1)
    column = effect("Column", (0.85, 0.95, 1, 1), (0.4, 0.7, 1, 0), bursts=[90], rate=60, lifetime=1.1, size=0.45,
                 end_size=0.2, speed=13, gravity=12, cone=10, radius=0.5, duration=0.6, max_particles=200,
                 active=False)
    spray = effect("Spray", (0.9, 0.97, 1, 0.9), (0.5, 0.8, 1, 0), bursts=[60], lifetime=0.9, size=0.2, end_size=0.06,
                speed=6, gravity=10, cone=75, radius=1.0, duration=0.2, active=False)
    splash = entity("Splash", components=[_sound("sounds/splash.wav")], layer=EFFECTS_LAYER)
    splash["active"] = False
    root = entity("WaterTorrent", components=[
        {"type": "WaterTorrent", "knockback": 2500, "torrentReleaseDuration": 2, "radius": 3, "damage": 40,
         "particles": ["Column", "Spray", "Splash"], "smallParticle": "Bubbles"},
    ], children=[puddle, bubbles, column, spray, splash], layer=EFFECTS_LAYER)
    return {"root": root}


def dropped(name, looks, collider, mass, *, effect="Effects/DustImpact", clip="sounds/hit_blunt.wav",
            ground=True, direct=False, stun=None):
    """An object dropped on a unit: its looks, one solid collider, a body of `mass` kg."""
    comps = [{"type": "Body", "mass": mass, "continuousCollision": True, "angularDamping": 0.3}, collider]
    if clip:
        comps.append({"type": "AudioSource", "clip": clip})
    drop = {"type": "DroppableObject", "particleEffect": effect, "effectHitUnit": True, "effectHitGround": ground,
            "destroyDirect": direct, "destroyEffectDuration": 2}
    if stun:
        drop.update({"IsGiveStun": True, "stunDutation": stun})
    comps.append(drop)
    for part in looks:
        part["layer"] = DEFAULT_LAYER
    return {"root": entity(name, components=comps, children=looks, layer=DEFAULT_LAYER)}


def log():
    bark, rings = material("#6b4a2a", roughness=0.95), material("#c49a64", roughness=0.8)
    looks = [own_mesh("Trunk", "Cylinder", bark, (0, 0, 0), (0.7, 0.9, 0.7), (0, 0, 90)),
             own_mesh("EndA", "Cylinder", rings, (0.91, 0, 0), (0.62, 0.02, 0.62), (0, 0, 90)),
             own_mesh("EndB", "Cylinder", rings, (-0.91, 0, 0), (0.62, 0.02, 0.62), (0, 0, 90))]
    return dropped("Log", looks, {"type": "CapsuleCollider", "radius": 0.35, "height": 1.9, "axis": "X"}, 25,
                   stun=1.0)


def boulder():
    stone = material("#8a8a86", roughness=1.0)
    looks = [own_mesh("Stone", "Sphere", stone, (0, 0, 0), (1.1, 0.95, 1.0)),
             own_mesh("Lump", "Sphere", stone, (0.25, 0.2, 0.1), (0.5, 0.45, 0.5))]
    return dropped("Boulder", looks, {"type": "SphereCollider", "radius": 0.5}, 30, stun=1.5)


def rock():
    looks = [own_mesh("Stone", "Sphere", material("#7d7870", roughness=1.0), (0, 0, 0), (0.55, 0.45, 0.5))]
    return dropped("Rock", looks, {"type": "SphereCollider", "radius": 0.25}, 8)


def shell():
    """A mortar round: it bursts where it lands, on a head or on the ground."""
    looks = [own_mesh("Body", "Capsule", material("#4b5a2a", roughness=0.5), (0, 0, 0), (0.22, 0.25, 0.22)),
             own_mesh("Fins", "Cylinder", material("#2a2a2a", roughness=0.4), (0, 0.3, 0), (0.26, 0.06, 0.26))]
    return dropped("Shell", looks, {"type": "CapsuleCollider", "radius": 0.11, "height": 0.5}, 4,
                   effect="Effects/SmallExplosion", clip=None, direct=True)


def speed_field(name, increase, colour, glow):
    """A 4 m square on the ground that changes the speed of units walking in by 8."""
    # The disc glows faintly; the motes above it carry the colour.
    disc = own_mesh("Ground", "Cylinder", material(colour, [c * 0.25 for c in glow], 0.9), (0, 0.01, 0),
                    (4.2, 0.01, 4.2), shadows=False)
    motes = effect("Motes", (*[c * 1.6 for c in glow], 0.9), (*glow, 0), rate=30, lifetime=1.4, size=0.14,
                end_size=0.04, speed=0.8 if increase else 0.3, gravity=-0.3, cone=10, radius=2.0, looping=True,
                duration=10)
    motes["components"][0]["playOnEnable"] = False  # the field starts it, for its own lifetime
    root = entity(name, components=[
        {"type": "BoxCollider", "centre": vec(0, 0.5, 0), "size": vec(4, 1, 4), "overlapOnly": True},
        motes["components"][0],
        {"type": "SpeedEffect", "increaseSpeed": increase, "speed": 8, "destroyEffectDuration": 10,
         "effectHitUnit": False},
    ], children=[disc], layer=TRIGGERS_LAYER)
    return {"root": root}


def templates():
    return [
        ("Weapons/Bomb", bomb()),
        ("Weapons/PoisonFlask", poison_flask()),
        ("Weapons/WaterTorrent", water_torrent()),
        ("Weapons/Log", log()),
        ("Weapons/Boulder", boulder()),
        ("Weapons/Rock", rock()),
        ("Weapons/Shell", shell()),
        ("Weapons/SlowField", speed_field("SlowField", False, "#2f4a1e", (0.15, 0.45, 0.05))),
        ("Weapons/SpeedField", speed_field("SpeedField", True, "#1e3a4a", (0.1, 0.5, 0.8))),
        ("Effects/BigExplosion", explosion("BigExplosion", 1.0)),
        ("Effects/SmallExplosion", explosion("SmallExplosion", 0.55)),
        ("Effects/PoisonCloud", poison_cloud()),
        ("Effects/DustImpact", dust_impact()),
    ]


def has_ability(u):
    return u["family"] == "SpawnObjectUnit"


def add_ability(u, sets, adds):
    """Puts the drop ability on the item in the right hand of a dropping type `u` and makes it the
    unit's weapon (nothing for other types)."""
    if not has_ability(u):
        return
    obj, clip = DROPS[u["name"]]
    item = next(c for c in adds[GRIP_PATH]["children"] if c["name"] == "Item")
    item["components"] = [
        {"type": "AudioSource", "clip": clip},
        {"type": "SpawnObjectUnit", "spawnObject": obj, "MinimalDelay": 0.2, "MaximalDelay": 0.6},
    ]
    sets.setdefault(":Movement", {})["weaponScript"] = GRIP_PATH + "/Item"
