"""The nine arena themes: sky, light, ground colours and the scenery around the field.

Every prop stands outside the fighting field (x in [-24, 24], z in [-16, 16]) and out of
the camera's foreground (the camera rests at x = -30 looking along +X)."""

import math
import random

import props as P
from shapes import entity, group, halo, part, rgba, shade


# --- placement helpers ---------------------------------------------------------------------
def free_spot(x, z, margin=0.0):
    """Outside the field with its border, in front of the camera and in its view."""
    if abs(x) < 27 + margin and abs(z) < 19.5 + margin:
        return False
    if x < -17 and abs(z) < 27:
        return False  # right under the camera: would hide the blue area
    if x < -33:
        return False  # behind the camera
    return abs(z) < (x + 34) * 1.4 + 8  # inside the horizontal view


def scatter(rng, count, zones, gap, taken, margin=0.0):
    """Up to `count` points (x, z) in the zones, `gap` metres from each other and from `taken`."""
    out = []
    tries = 0
    while len(out) < count and tries < count * 200:
        tries += 1
        x0, x1, z0, z1 = rng.choice(zones)
        x, z = rng.uniform(x0, x1), rng.uniform(z0, z1)
        if not free_spot(x, z, margin):
            continue
        if any((x - a) ** 2 + (z - b) ** 2 < gap * gap for a, b in taken + out):
            continue
        out.append((x, z))
    taken += out
    return out


# Where scenery goes: the two sides of the field, the strip behind the red half, and far out.
SIDES = [(-20, 30, 21, 34), (-20, 30, -34, -21)]
BEHIND = [(30, 46, -30, 30)]
NEAR = SIDES + BEHIND
FAR = [(46, 110, -80, 80), (-10, 46, 36, 70), (-10, 46, -70, -36)]


def particles(name, pos, colour, end_colour, rate, lifetime, size, speed=0.5, gravity=0.0, cone=30.0, radius=0.0,
              additive=True, rotation=None, max_particles=500, end_size=None):
    return entity(name, pos, rotation, components=[{
        "type": "ParticleSystem",
        "looping": True,
        "duration": 4,
        "rate": rate,
        "maxParticles": max_particles,
        "startSpeed": speed,
        "startSpeedSpread": speed * 0.5,
        "startSize": size,
        "endSize": size if end_size is None else end_size,
        "startColor": colour,
        "endColor": end_colour,
        "lifetime": lifetime,
        "lifetimeSpread": lifetime * 0.25,
        "gravity": gravity,
        "coneAngle": cone,
        "emitRadius": radius,
        "additive": additive,
    }])


def env(sky_top, horizon, bottom, amb_sky, amb_ground, fog, fog_start, fog_end):
    from shapes import hex_rgb

    return {
        "type": "Environment",
        "skyTop": hex_rgb(sky_top),
        "skyHorizon": hex_rgb(horizon),
        "skyBottom": hex_rgb(bottom),
        "ambientSky": hex_rgb(amb_sky),
        "ambientGround": hex_rgb(amb_ground),
        "fogColor": hex_rgb(fog),
        "fogStart": fog_start,
        "fogEnd": fog_end,
    }


def sun(pitch, yaw, colour, intensity, distance=80):
    from shapes import hex_rgb

    return {"rotation": [pitch, yaw, 0],
            "light": {"type": "DirectionalLight", "color": hex_rgb(colour), "intensity": intensity, "shadows": True,
                      "shadowDistance": distance}}


class Theme:
    def __init__(self, index, title, **kw):
        self.index = index
        self.title = title
        self.__dict__.update(kw)


# --- 1: green meadow -----------------------------------------------------------------------
def meadow():
    rng = random.Random(101)
    taken = []
    props = []
    fence = "#9a6b3f"
    props.append(P.fence_line("FenceLeft", (-27.5, -19.5), (27.5, -19.5), fence))
    props.append(P.fence_line("FenceRight", (-27.5, 19.5), (27.5, 19.5), fence))
    props.append(P.fence_line("FenceBack", (27.5, -19.5), (27.5, 19.5), fence))
    props.append(P.barn("Barn", (60, 0, 26), yaw=-20))
    taken += [(60, 26)]
    for i, (x, z) in enumerate(scatter(rng, 22, SIDES + BEHIND + FAR[:1], 6.5, taken, 1.5)):
        crowns = rng.choice([("#4c8f40", "#5aa04a", "#437f38"), ("#5b9a3c", "#6aad45", "#4d8a34"),
                             ("#3f8446", "#4f9852", "#367439")])
        props.append(P.round_tree(f"Tree{i}", (x, 0, z), rng.uniform(0.9, 1.35), rng.uniform(0, 360), crowns=crowns))
    for i, (x, z) in enumerate(scatter(rng, 14, NEAR, 3.0, taken)):
        props.append(P.bush(f"Bush{i}", (x, 0, z), rng.uniform(0.8, 1.3), rng.choice(["#4f8f3f", "#5a9a44"])))
    for i, (x, z) in enumerate(scatter(rng, 5, SIDES, 4.0, taken)):
        props.append(P.hay_bale(f"Hay{i}", (x, 0, z), rng.uniform(0, 180)))
    for i, (x, z) in enumerate(scatter(rng, 6, NEAR, 3.0, taken)):
        props.append(P.rock(f"Rock{i}", (x, 0, z), rng.uniform(0.6, 1.1), rng.uniform(0, 360)))
    flowers = []
    for i in range(70):
        x, z = rng.uniform(-22, 46), rng.choice([-1, 1]) * rng.uniform(20.5, 34)
        if free_spot(x, z):
            flowers.append(P.flower(f"Flower{i}", (x, 0, z), rng.choice(["#f2d13a", "#ffffff", "#e8507a", "#b46ae0"])))
    props.append(group("Flowers", (0, 0, 0), flowers))
    hills = [P.hill(f"Hill{i}", pos, size, col) for i, (pos, size, col) in enumerate([
        ((140, -6, -40), (120, 30, 70), "#6a9d48"), ((150, -8, 50), (140, 34, 80), "#5f9242"),
        ((110, -5, 100), (90, 24, 60), "#6da34a"), ((110, -5, -110), (100, 26, 60), "#649a45"),
    ])]
    props.append(group("Hills", (0, 0, 0), hills))
    return Theme(
        1, "Green Meadow",
        env=env("#2f6fc8", "#cfe6f5", "#7d8a6a", "#8fa9c8", "#5a6a3a", "#cfe3ef", 60, 260),
        sun=sun(50, 55, "#fff2d8", 1.8),
        ground="#6fa34a", field="#82b65a", stripes="#77ad51", line="#eef5e4",
        props=props, effects=[],
    )


# --- 2: desert -----------------------------------------------------------------------------
def desert():
    rng = random.Random(202)
    taken = []
    props = []
    sand = "#d8b477"
    for i, (x, z) in enumerate(scatter(rng, 16, NEAR + FAR[:1], 5.0, taken, 1.0)):
        props.append(P.cactus(f"Cactus{i}", (x, 0, z), rng.uniform(1.1, 1.8), rng.uniform(0, 360)))
    for i, (x, z) in enumerate(scatter(rng, 12, NEAR, 3.5, taken)):
        props.append(P.rock(f"Rock{i}", (x, 0, z), rng.uniform(0.7, 1.6), rng.uniform(0, 360), "#b9774a"))
    for i, (x, z) in enumerate(scatter(rng, 4, SIDES + BEHIND, 6.0, taken)):
        props.append(P.boulder(f"Sandstone{i}", (x, 0, z), (rng.uniform(2.5, 4), rng.uniform(2.5, 5), rng.uniform(2, 3.5)),
                               rng.uniform(0, 360), "#c0824e"))
    props.append(P.wagon("Wagon", (36, 0, -24), yaw=30))
    taken.append((36, -24))
    dunes = []
    for i, (pos, size) in enumerate([
        ((12, -1.6, 40), (40, 6, 16)), ((-10, -1.4, -40), (36, 5.5, 14)), ((50, -2.0, 30), (46, 8, 20)),
        ((55, -1.8, -34), (44, 7, 22)), ((80, -2.5, 0), (60, 9, 30)), ((95, -3, 60), (70, 12, 34)),
        ((95, -3, -70), (70, 12, 34)), ((30, -1.6, 58), (50, 7, 18)), ((30, -1.6, -60), (50, 7, 18)),
    ]):
        dunes.append(P.dune(f"Dune{i}", pos, size, shade(sand, rng.uniform(0.86, 0.97))))
    props.append(group("Dunes", (0, 0, 0), dunes))
    mesas = [P.mesa(f"Mesa{i}", pos, r, h) for i, (pos, r, h) in enumerate([
        ((115, 0, -50), 16, 20), ((135, 0, 18), 24, 28), ((110, 0, 80), 14, 17), ((95, 0, -105), 15, 18),
        ((150, 0, -10), 12, 36)])]
    props.append(group("Mesas", (0, 0, 0), mesas))
    return Theme(
        2, "Desert",
        env=env("#3f86cf", "#f0d9ae", "#c9a878", "#a8a49a", "#7a5a38", "#e9d2a6", 80, 380),
        sun=sun(55, 65, "#fff0d6", 1.5),
        ground=sand, field="#cfa468", stripes=None, line="#fff3dc",
        props=props,
        effects=[particles("Dust", (30, 1.0, 0), rgba("#e8cf9c", 0.35), rgba("#e8cf9c", 0.0), 6, 7, 1.8, 1.2, -0.05,
                           80, 26, additive=False, max_particles=60, end_size=3.0)],
    )


# --- 3: snowy tundra -----------------------------------------------------------------------
def tundra():
    rng = random.Random(303)
    taken = []
    props = []
    snow = "#eef3f8"
    for i, (x, z) in enumerate(scatter(rng, 26, SIDES + BEHIND + FAR[:1], 5.0, taken, 1.5)):
        props.append(P.pine(f"Pine{i}", (x, 0, z), rng.uniform(0.9, 1.5), rng.uniform(0, 360),
                            rng.choice(["#1f4d2e", "#1c452f", "#25573a"]), snow="#f7fbff"))
    for i, (x, z) in enumerate(scatter(rng, 9, NEAR, 4.0, taken)):
        props.append(P.ice_block(f"Ice{i}", (x, 0, z), (rng.uniform(1.4, 2.6), rng.uniform(1.0, 2.2), rng.uniform(1.2, 2.2)),
                                 rng.uniform(0, 360)))
    props.append(P.snowman("Snowman", (-8, 0, 23), yaw=-60))
    props.append(P.snowman("Snowman2", (32, 0, -23), yaw=200))
    taken += [(-8, 23), (32, -23)]
    props.append(part("Pond", "Cylinder", "#a9d6ec", (14, 0.02, 29), (16, 0.01, 8), roughness=0.08, shadows=False))
    drifts = []
    for i, (x, z) in enumerate(scatter(rng, 12, NEAR, 4.0, taken)):
        drifts.append(part(f"Drift{i}", "Sphere", "#f4f8fb", (x, -0.3, z), (rng.uniform(3, 6), 1.4, rng.uniform(2, 4)),
                           rotation=(0, rng.uniform(0, 180), 0), shadows=False, roughness=0.7))
    props.append(group("Drifts", (0, 0, 0), drifts))
    mountains = [P.mountain(f"Mountain{i}", pos, w, h, col) for i, (pos, w, h, col) in enumerate([
        ((190, -2, -40), 150, 70, "#7f8c9a"), ((210, -2, 60), 170, 85, "#73808f"), ((160, -2, 140), 120, 55, "#8592a0"),
        ((150, -2, -140), 120, 60, "#7b8896")])]
    props.append(group("Mountains", (0, 0, 0), mountains))
    flakes = [particles(f"Snow{i}", (x, 16, z), rgba("#ffffff", 0.95), rgba("#ffffff", 0.0), 45, 9, 0.13, 1.2, 0.12,
                        25, 13, additive=False, rotation=(180, 0, 0), max_particles=450)
              for i, (x, z) in enumerate([(-8, -14), (-8, 14), (14, -18), (14, 18), (38, -26), (38, 26)])]
    return Theme(
        3, "Snowy Tundra",
        env=env("#6f8fb4", "#dde7f0", "#b9c4ce", "#b7c6d8", "#8894a2", "#dfe8f0", 35, 200),
        sun=sun(38, 60, "#eef4ff", 1.45),
        ground=snow, field="#dde6ee", stripes=None, line="#9fc0dc",
        props=props, effects=flakes,
    )


# --- 4: autumn forest ----------------------------------------------------------------------
def autumn():
    rng = random.Random(404)
    taken = []
    props = []
    palettes = [("#d9622b", "#e8823a", "#c4532a"), ("#e8a33a", "#f0bb4a", "#d48d2c"), ("#b8382a", "#cc4a30", "#a3312a"),
                ("#c97b2a", "#dd9a3a", "#a8662a"), ("#8a9a3a", "#a0a844", "#7a8a34")]
    for i, (x, z) in enumerate(scatter(rng, 30, SIDES + BEHIND + FAR[:1] + FAR[1:], 5.5, taken, 1.5)):
        props.append(P.round_tree(f"Tree{i}", (x, 0, z), rng.uniform(0.95, 1.45), rng.uniform(0, 360),
                                  trunk="#5a3d28", crowns=rng.choice(palettes)))
    # The edge of the wood: a dense line of big trees behind the red half and along the sides.
    edge = scatter(rng, 40, [(48, 64, -60, 60), (-10, 48, 38, 50), (-10, 48, -50, -38)], 4.5, taken)
    for i, (x, z) in enumerate(edge):
        props.append(P.round_tree(f"Edge{i}", (x, 0, z), rng.uniform(1.5, 2.1), rng.uniform(0, 360),
                                  trunk="#4a3322", crowns=rng.choice(palettes)))
    for i, (x, z) in enumerate(scatter(rng, 7, NEAR, 3.0, taken)):
        props.append(P.mushroom(f"Mushroom{i}", (x, 0, z), rng.uniform(0.8, 1.5), rng.choice(["#c8322a", "#d8772a"])))
    for i, (x, z) in enumerate(scatter(rng, 5, NEAR, 4.0, taken)):
        props.append(P.log(f"Log{i}", (x, 0, z), rng.uniform(0, 180), rng.uniform(2.5, 4.0)))
    for i, (x, z) in enumerate(scatter(rng, 4, NEAR, 3.0, taken)):
        props.append(P.stump(f"Stump{i}", (x, 0, z)))
    for i, (x, z) in enumerate(scatter(rng, 8, SIDES, 2.0, taken)):
        props.append(P.pumpkin(f"Pumpkin{i}", (x, 0, z), rng.uniform(0.8, 1.4)))
    leaves = []
    for i in range(120):
        x, z = rng.uniform(-22, 46), rng.uniform(-36, 36)
        if free_spot(x, z, -2.5):
            leaves.append(P.leaf(f"Leaf{i}", (x, 0, z), rng.uniform(0, 180),
                                 rng.choice(["#d9622b", "#e8a33a", "#b8382a", "#c97b2a"])))
    props.append(group("Leaves", (0, 0, 0), leaves))
    hills = [P.hill(f"Hill{i}", pos, size, col) for i, (pos, size, col) in enumerate([
        ((150, -8, -30), (150, 36, 80), "#8a6a3a"), ((140, -8, 70), (140, 34, 70), "#9a6a34"),
        ((120, -6, -110), (100, 26, 60), "#7d6a3a")])]
    props.append(group("Hills", (0, 0, 0), hills))
    falling = [particles(f"Falling{i}", (x, 12, z), rgba("#e8823a", 1.0), rgba("#b8382a", 0.0), 3, 9, 0.28, 0.6, 0.18,
                         60, 9, additive=False, rotation=(180, 0, 0), max_particles=40)
               for i, (x, z) in enumerate([(0, -26), (0, 26), (34, 0), (20, -30), (20, 30)])]
    return Theme(
        4, "Autumn Forest",
        env=env("#5f86bf", "#f0cf9e", "#8a6a44", "#b4a48e", "#5a4630", "#e4cfae", 50, 240),
        sun=sun(32, 50, "#ffd6a8", 1.55),
        ground="#6e5b36", field="#9a7a4e", stripes=None, line="#f3e2bc",
        props=props, effects=falling,
    )


# --- 5: volcanic rock ----------------------------------------------------------------------
def volcanic():
    rng = random.Random(505)
    taken = []
    props = []
    pools = [((-4, 0, 25), (9, 5)), ((22, 0, -26), (11, 6)), ((36, 0, 12), (6, 12)), ((12, 0, 30), (6, 4)),
             ((-10, 0, -27), (7, 4)), ((44, 0, -8), (8, 5))]
    for i, (pos, size) in enumerate(pools):
        props.append(P.lava_pool(f"LavaPool{i}", pos, size, rng.uniform(0, 180)))
        taken.append((pos[0], pos[2]))
    for i, (x, z) in enumerate(scatter(rng, 26, NEAR + FAR[:1], 3.5, taken)):
        props.append(P.spike(f"Spike{i}", (x, 0, z), rng.uniform(2.0, 5.5), (rng.uniform(-15, 15), rng.uniform(-15, 15))))
    for i, (x, z) in enumerate(scatter(rng, 10, NEAR, 5.0, taken, 1.0)):
        props.append(P.boulder(f"Boulder{i}", (x, 0, z), (rng.uniform(2, 4), rng.uniform(1.5, 3.5), rng.uniform(2, 3.5)),
                               rng.uniform(0, 360), "#3b3532"))
    props.append(P.volcano("Volcano", (150, -2, -25), 110, 60))
    props.append(P.volcano("VolcanoSmall", (130, -2, 90), 70, 36))
    # A lava river across the far ground, behind the red half.
    props.append(part("LavaRiver", "Box", "#ff5a14", (62, 0.03, 0), (4.0, 0.04, 160), rotation=(0, 8, 0),
                      emission=(3.0, 0.8, 0.12), shadows=False, roughness=0.4))
    props.append(part("LavaRiverBank", "Box", "#1e1513", (62, 0.015, 0), (7.0, 0.03, 160), rotation=(0, 8, 0),
                      shadows=False))
    props.append(halo("RiverGlow", (62, 2, 0), "#ff6a2a", 0.25, 18))
    effects = [
        particles("Embers", (18, 0.5, 0), rgba("#ffb04a", 1.0), rgba("#ff4a10", 0.0), 30, 5, 0.14, 1.0, -0.5, 40, 34,
                  max_particles=220),
        particles("Smoke", (150, 58, -25), rgba("#3a302c", 0.55), rgba("#5a4a44", 0.0), 5, 16, 9, 3.0, -0.3, 15, 4,
                  additive=False, max_particles=100, end_size=26),
    ]
    return Theme(
        5, "Volcanic Rock",
        env=env("#1f1216", "#a0452a", "#2a1512", "#b08078", "#7a3a1e", "#6a2e1e", 35, 210),
        sun=sun(45, 60, "#ffb98a", 1.45),
        ground="#35302d", field="#4a423d", stripes=None, line="#ff8a3a", line_glow=(1.2, 0.4, 0.08),
        props=props, effects=effects,
    )


# --- 6: beach ------------------------------------------------------------------------------
def beach():
    rng = random.Random(606)
    taken = []
    props = []
    sand = "#e2c07a"
    for i, (x, z) in enumerate(scatter(rng, 14, SIDES + [(-10, 40, 34, 60), (-10, 40, -60, -34)], 6.0, taken, 1.5)):
        props.append(P.palm(f"Palm{i}", (x, 0, z), rng.uniform(1.0, 1.4), rng.uniform(0, 360), rng.uniform(8, 20)))
    umbrella_colours = ["#e2483d", "#3d8ee6", "#f2c22e", "#43b649", "#f28a2e"]
    for i, (x, z) in enumerate(scatter(rng, 6, SIDES + BEHIND, 5.0, taken)):
        props.append(P.umbrella(f"Umbrella{i}", (x, 0, z), umbrella_colours[i % len(umbrella_colours)],
                                rng.uniform(0, 360), rng.uniform(-8, 8)))
        props.append(P.towel(f"Towel{i}", (x + 1.6, 0, z + 0.8), rng.choice(["#3d8ee6", "#e8507a", "#43b649", "#f2c22e"]),
                             rng.uniform(0, 360)))
    props.append(P.sandcastle("Sandcastle", (-6, 0, 22.5), 20))
    props.append(P.lifeguard_tower("Lifeguard", (38, 0, 24), 90))
    props.append(P.sailboat("Boat", (95, -0.3, -30), 70))
    props.append(P.sailboat("Boat2", (140, -0.3, 45), -40, sail="#ffd24a", hull="#3d8ee6"))
    taken += [(-6, 22.5), (38, 24)]
    for i, (x, z) in enumerate(scatter(rng, 8, NEAR, 3.5, taken)):
        props.append(P.rock(f"Rock{i}", (x, 0, z), rng.uniform(0.6, 1.2), rng.uniform(0, 360), "#9a948a"))
    balls = [part(f"Ball{i}", "Sphere", c, (x, 0.35, z), (0.7, 0.7, 0.7), roughness=0.35)
             for i, (x, z, c) in enumerate([(-2, 24, "#e2483d"), (30, -22, "#3d8ee6")])]
    props.append(group("Balls", (0, 0, 0), balls))
    # The sea behind the red half: a shallow band, foam and open water.
    props.append(part("Shallows", "Box", "#5cc6d6", (48.5, -0.16, 0), (6, 0.2, 400), roughness=0.1, shadows=False))
    props.append(part("Sea", "Box", "#2c8cc4", (250, -0.3, 0), (400, 0.2, 400), roughness=0.06, shadows=False))
    foam = [part(f"Foam{i}", "Box", "#ffffff", (45.8 + (i % 2) * 0.6, 0.012, -90 + i * 12 + (i % 3) * 2),
                 (0.5, 0.02, 7 + (i % 4) * 2), shadows=False, roughness=0.7) for i in range(16)]
    props.append(group("Foam", (0, 0, 0), foam))
    return Theme(
        6, "Beach",
        env=env("#2a86d8", "#c2ebf7", "#7fb7c8", "#a8c8e0", "#a08a60", "#cdeef7", 60, 300),
        sun=sun(55, 60, "#fff6e2", 1.45),
        ground=sand, field="#d5b06c", stripes=None, line="#ffffff",
        land_end_x=46.0,
        props=props,
        effects=[],
    )


# --- 7: castle courtyard -------------------------------------------------------------------
def castle():
    rng = random.Random(707)
    props = []
    stone = "#9c968a"
    props.append(P.wall("WallBack", (40, 0, 0), 72, 10, 3.0, 90, stone))
    props.append(P.wall("WallLeft", (0, 0, -33), 80, 10, 3.0, 0, stone))
    props.append(P.wall("WallRight", (0, 0, 33), 80, 10, 3.0, 180, stone))
    for i, (x, z, roof) in enumerate([(40, -33, "#9a2f2a"), (40, 33, "#9a2f2a"), (-40, -33, "#2f4f9a"),
                                      (-40, 33, "#2f4f9a")]):
        props.append(P.tower(f"Tower{i}", (x, 0, z), 4.2, 17, "#a39d90", roof))
    props.append(P.tower("KeepLeft", (41, 0, -7), 3.2, 15, "#a39d90", "#9a2f2a"))
    props.append(P.tower("KeepRight", (41, 0, 7), 3.2, 15, "#a39d90", "#9a2f2a"))
    props.append(part("Gate", "Box", "#2a2420", (38.4, 3.5, 0), (0.3, 7, 6)))
    props.append(part("GateArch", "Box", shade(stone, 0.85), (38.3, 7.6, 0), (0.5, 1.2, 7.4)))
    banners = []
    for i, z in enumerate([-24, -16, 16, 24]):
        banners.append(P.banner(f"Back{i}", (38.4, 9.3, z), "#c8302a"))
    for side, z, yaw in (("L", -31.4, -90), ("R", 31.4, 90)):
        for i, x in enumerate([-22, -8, 8, 22]):
            colour = "#2f62c8" if x < 0 else "#c8302a"
            banners.append(P.banner(f"Side{side}{i}", (x, 9.3, z), colour, yaw))
    props.append(group("Banners", (0, 0, 0), banners))
    torches = []
    for i, z in enumerate([-30, -10, 10, 30]):
        torches.append(P.torch(f"Back{i}", (38.1, 5.0, z), 180))
    for side, z, yaw in (("L", -31.2, 90), ("R", 31.2, -90)):
        for i, x in enumerate([-28, -15, 0, 15, 28]):
            torches.append(P.torch(f"Side{side}{i}", (x, 5.0, z), yaw))
    props.append(group("Torches", (0, 0, 0), torches))
    yard = []
    for i, (x, z) in enumerate([(-12, 27), (-10.6, 28.4), (30, -27), (31.4, -28.2), (12, 28)]):
        yard.append(P.barrel(f"Barrel{i}", (x, 0, z)))
    for i, (x, z, s) in enumerate([(0, 28, 1.3), (1.4, 27.6, 0.8), (34, 26, 1.2), (-4, -28, 1.1), (20, -28.4, 1.4)]):
        yard.append(P.crate(f"Crate{i}", (x, 0, z), s, rng.uniform(0, 90)))
    for i, (x, z) in enumerate([(24, 27), (-18, -27.5)]):
        yard.append(P.hay_bale(f"Hay{i}", (x, 0, z), 90))
    for i, (x, z) in enumerate([(8, -28), (-2, 27.2)]):
        yard.append(P.archery_target(f"Target{i}", (x, 0, z), -90 if z < 0 else 90))
    yard.append(P.stall("StallA", (-16, 0, 27.5), "#2f62c8", 90))
    yard.append(P.stall("StallB", (18, 0, -27.5), "#c8302a", -90))
    yard.append(P.well("Well", (32, 0, 0)))
    props.append(group("Yard", (0, 0, 0), yard))
    trees = [P.round_tree(f"Tree{i}", (x, 0, z), 1.1, rng.uniform(0, 360)) for i, (x, z) in
             enumerate([(34, -24), (-14, -26), (26, 25)])]
    props.append(group("Trees", (0, 0, 0), trees))
    hills = [P.hill(f"Hill{i}", pos, size, col) for i, (pos, size, col) in enumerate([
        ((160, -8, -50), (160, 40, 90), "#6a8d4a"), ((170, -8, 60), (160, 44, 90), "#5f8442")])]
    props.append(group("Hills", (0, 0, 0), hills))
    return Theme(
        7, "Castle Courtyard",
        env=env("#3a6fb8", "#d6e2ea", "#8a8478", "#a0acc0", "#6a6050", "#d2dce4", 60, 260),
        sun=sun(52, 40, "#fff0d8", 1.75),
        ground="#7d7b75", field="#a58d66", stripes=None, line="#f4ecd8",
        cobbles=True,
        props=props, effects=[],
    )


# --- 8: futuristic plaza -------------------------------------------------------------------
def plaza():
    rng = random.Random(808)
    props = []
    cyan, magenta, amber = "#35e0ff", "#ff4fd8", "#ffb43a"
    glow = {cyan: (0.4, 2.4, 3.0), magenta: (2.8, 0.5, 2.4), amber: (3.0, 1.6, 0.3)}
    towers = []
    spots = [(60, -50), (72, -20), (66, 14), (78, 44), (58, 66), (96, -70), (104, 0), (110, 60), (40, -66), (36, 74),
             (130, -40), (136, 30), (20, -84), (20, 88), (150, 90), (150, -100)]
    for i, (x, z) in enumerate(spots):
        c = [cyan, magenta, amber][i % 3]
        towers.append(P.skyscraper(f"Tower{i}", (x, 0, z), (rng.uniform(12, 20), rng.uniform(40, 110), rng.uniform(12, 20)),
                                   "#1a2030", c, glow[c]))
    props.append(group("Skyline", (0, 0, 0), towers))
    panels = []
    # The screen is on the panel's local -X face: yaw 0 faces the camera, +-60 faces the field
    # from its sides.
    for i, (x, z, yaw, c) in enumerate([(-6, -25, 50, cyan), (14, -25, 70, magenta), (-6, 25, -50, magenta),
                                        (14, 25, -70, cyan), (34, -10, 0, amber), (34, 10, 0, cyan)]):
        panels.append(P.neon_panel(f"Panel{i}", (x, 0, z), yaw, c, glow[c]))
    props.append(group("Panels", (0, 0, 0), panels))
    pylons = []
    for i, (x, z) in enumerate([(-16, -23), (4, -23), (24, -23), (-16, 23), (4, 23), (24, 23), (31, -21), (31, 21)]):
        c = cyan if i % 2 == 0 else magenta
        pylons.append(P.pylon(f"Pylon{i}", (x, 0, z), c, glow[c]))
    props.append(group("Pylons", (0, 0, 0), pylons))
    planters = [P.planter(f"Planter{i}", (x, 0, z), cyan, glow[cyan]) for i, (x, z) in
                enumerate([(-12, 30), (10, 31), (-12, -30), (10, -31), (38, -26), (38, 26)])]
    props.append(group("Planters", (0, 0, 0), planters))
    orbs = []
    for i in range(10):
        x, z = rng.uniform(-10, 50), rng.choice([-1, 1]) * rng.uniform(22, 40)
        c = [cyan, magenta, amber][i % 3]
        y = rng.uniform(6, 11)
        orbs.append(part(f"Orb{i}", "Sphere", c, (x, y, z), (0.8, 0.8, 0.8), emission=glow[c], roughness=0.2))
        orbs.append(halo(f"OrbGlow{i}", (x, y, z), c, 0.35, 3.0))
    props.append(group("Drones", (0, 0, 0), orbs))
    # Light strips along the plaza paving, outside the field.
    strips = []
    for i, z in enumerate([-19.0, 19.0]):
        strips.append(part(f"Side{i}", "Box", cyan, (4, 0.02, z), (62, 0.02, 0.3), emission=glow[cyan], shadows=False))
    strips.append(part("Back", "Box", magenta, (28.5, 0.02, 0), (0.3, 0.02, 38.3), emission=glow[magenta], shadows=False))
    props.append(group("Strips", (0, 0, 0), strips))
    return Theme(
        8, "Future Plaza",
        env=env("#070b1f", "#3b2466", "#120c22", "#6670a0", "#2a2444", "#2a1f4a", 45, 230),
        sun=sun(50, 55, "#b9c6ff", 1.25),
        ground="#23283a", field="#2f364b", stripes=None, line="#35e0ff", line_glow=(0.3, 1.6, 2.0), grid=True,
        props=props,
        effects=[particles("Sparkles", (20, 0.5, 0), rgba("#35e0ff", 0.9), rgba("#ff4fd8", 0.0), 14, 6, 0.1, 0.8, -0.4,
                           30, 36, max_particles=120)],
    )


# --- 9: mystical ruins at dusk -------------------------------------------------------------
def ruins():
    rng = random.Random(909)
    taken = []
    props = []
    violet, teal = "#b77cff", "#3ee0c8"
    glow = {violet: (1.8, 0.8, 3.0), teal: (0.3, 2.2, 1.8)}
    for i, (x, z) in enumerate([(-12, -22), (-2, -22), (8, -22), (18, -22), (-12, 22), (-2, 22), (8, 22), (18, 22)]):
        broken = i in (1, 4, 6)
        props.append(P.column(f"Column{i}", (x, 0, z), rng.uniform(5.5, 7.5) * (0.6 if broken else 1.0), broken=broken))
        taken.append((x, z))
    props.append(P.fallen_column("Fallen0", (3, 0, 27), 10))
    props.append(P.fallen_column("Fallen1", (24, 0, -28), -25))
    props.append(P.arch("ArchBack", (36, 0, 0), 0, 8.0, 8.0))
    props.append(P.arch("ArchLeft", (30, 0, -26), 40, 5.0, 6.5))
    taken += [(3, 27), (24, -28), (36, 0), (30, -26)]
    stones = []
    for k in range(11):
        a = math.radians(k * 360 / 11)
        stones.append(P.standing_stone(f"Stone{k}", (62 + math.cos(a) * 14, 0, math.sin(a) * 14),
                                       rng.uniform(3.5, 6.0), -math.degrees(a), rng.uniform(-6, 6),
                                       rune=(violet, glow[violet]) if k % 2 == 0 else None))
    props.append(group("StoneCircle", (0, 0, 0), stones))
    for i, (x, z) in enumerate(scatter(rng, 9, NEAR + FAR[:1], 5.0, taken)):
        c = violet if i % 2 == 0 else teal
        props.append(P.crystal_cluster(f"Crystal{i}", (x, 0, z), c, glow[c], rng.uniform(1.3, 2.2), rng.uniform(0, 360)))
    for i, (x, z) in enumerate(scatter(rng, 6, NEAR, 4.0, taken)):
        c = teal if i % 2 == 0 else violet
        props.append(P.rune_disc(f"Rune{i}", (x, 0, z), c, glow[c]))
    for i, (x, z) in enumerate(scatter(rng, 14, SIDES + BEHIND + FAR[:1], 6.0, taken, 1.5)):
        props.append(P.pine(f"Cypress{i}", (x, 0, z), rng.uniform(1.0, 1.5), rng.uniform(0, 360), "#2f4a3a",
                            trunk="#3a2e26"))
    for i, (x, z) in enumerate(scatter(rng, 8, NEAR, 3.0, taken)):
        props.append(P.rock(f"Rubble{i}", (x, 0, z), rng.uniform(0.6, 1.2), rng.uniform(0, 360), "#9a9384"))
    hills = [P.hill(f"Hill{i}", pos, size, col) for i, (pos, size, col) in enumerate([
        ((160, -8, -40), (160, 36, 80), "#3a4a3a"), ((160, -8, 70), (150, 40, 80), "#344434")])]
    props.append(group("Hills", (0, 0, 0), hills))
    effects = [particles(f"Fireflies{i}", (x, 1.5, z), rgba("#e8ff8a", 1.0), rgba("#b0ff6a", 0.0), 6, 6, 0.16, 0.3,
                         -0.05, 90, 8, max_particles=60)
               for i, (x, z) in enumerate([(0, -26), (0, 26), (30, -24), (30, 24), (40, 0)])]
    return Theme(
        9, "Mystic Ruins",
        env=env("#1d1f4a", "#f08a5d", "#2a2238", "#8a78a8", "#3a3040", "#9a6478", 60, 420),
        sun=sun(20, 60, "#ffa878", 1.5),
        ground="#4d6846", field="#7c7782", stripes=None, line="#f2d79a", line_glow=(0.5, 0.4, 0.15),
        props=props, effects=effects,
    )


THEMES = [meadow, desert, tundra, autumn, volcanic, beach, castle, plaza, ruins]
