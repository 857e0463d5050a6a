"""Props built from primitives. Each returns one group entity whose origin stands on the
ground (y = 0). None has a collider: props are scenery only."""

import math

from shapes import group, halo, part, shade, tilt_up


def round_tree(name, pos, s=1.0, yaw=0.0, trunk="#6b4a2e", crowns=("#4c8f40", "#5aa04a", "#437f38")):
    c0, c1, c2 = crowns
    return group(name, pos, [
        part("Trunk", "Cylinder", trunk, (0, 1.4, 0), (0.55, 1.4, 0.55), roughness=0.95),
        part("Crown", "Sphere", c0, (0, 4.0, 0), (3.4, 3.0, 3.4)),
        part("CrownA", "Sphere", c1, (1.0, 4.9, 0.5), (2.3, 2.1, 2.3)),
        part("CrownB", "Sphere", c2, (-0.9, 4.5, -0.7), (2.5, 2.2, 2.5)),
    ], rotation=(0, yaw, 0), scale=(s, s, s))


def pine(name, pos, s=1.0, yaw=0.0, needles="#2f6b3a", trunk="#5a3d26", snow=None):
    tiers = [(3.8, 3.0, 2.9), (3.0, 2.7, 4.5), (2.1, 2.3, 6.0)]  # width, height, centre y
    kids = [part("Trunk", "Cylinder", trunk, (0, 1.0, 0), (0.5, 1.0, 0.5), roughness=0.95)]
    for i, (w, h, y) in enumerate(tiers):
        kids.append(part(f"Tier{i}", "Cone", shade(needles, 1.0 + 0.08 * i), (0, y, 0), (w, h, w), roughness=0.9))
        if snow:
            k = 0.5
            apex = y + 0.5 * h
            kids.append(part(f"Snow{i}", "Cone", snow, (0, apex - 0.5 * h * k + 0.04, 0), (w * k * 1.04, h * k, w * k * 1.04),
                             roughness=0.7))
    return group(name, pos, kids, rotation=(0, yaw, 0), scale=(s, s, s))


def bush(name, pos, s=1.0, colour="#4f8f3f"):
    return group(name, pos, [
        part("A", "Sphere", colour, (0, 0.45, 0), (1.6, 1.1, 1.4)),
        part("B", "Sphere", shade(colour, 1.12), (0.7, 0.35, 0.3), (1.1, 0.8, 1.0)),
        part("C", "Sphere", shade(colour, 0.9), (-0.6, 0.3, -0.3), (1.0, 0.7, 0.9)),
    ], scale=(s, s, s))


def rock(name, pos, s=1.0, yaw=0.0, colour="#8d8f93", rough=0.85):
    return group(name, pos, [
        part("Big", "Sphere", colour, (0, 0.35, 0), (1.8, 1.1, 1.4), rotation=(8, 0, 5), roughness=rough),
        part("Small", "Sphere", shade(colour, 0.88), (1.0, 0.2, 0.5), (0.9, 0.6, 0.8), rotation=(0, 30, 10),
             roughness=rough),
    ], rotation=(0, yaw, 0), scale=(s, s, s))


def boulder(name, pos, size, yaw=0.0, colour="#6d6a66", rough=0.9):
    """A large angular block: two crossed boxes."""
    sx, sy, sz = size
    return group(name, pos, [
        part("A", "Box", colour, (0, sy * 0.35, 0), (sx, sy, sz), rotation=(12, 0, 9), roughness=rough),
        part("B", "Box", shade(colour, 0.85), (sx * 0.3, sy * 0.25, -sz * 0.2), (sx * 0.7, sy * 0.8, sz * 0.8),
             rotation=(-8, 35, -14), roughness=rough),
    ], rotation=(0, yaw, 0))


def fence_line(name, start, end, colour="#9a6b3f", spacing=3.0, height=1.2):
    """Posts every `spacing` metres from start to end (x, z) and two long rails."""
    (x0, z0), (x1, z1) = start, end
    dx, dz = x1 - x0, z1 - z0
    length = math.hypot(dx, dz)
    yaw = math.degrees(math.atan2(dx, dz))  # +Z turned toward the line
    n = max(1, round(length / spacing))
    kids = []
    for i in range(n + 1):
        t = i / n
        kids.append(part(f"Post{i}", "Box", shade(colour, 0.9), (0, height * 0.5, t * length), (0.24, height, 0.24)))
    for j, y in enumerate((height * 0.72, height * 0.38)):
        kids.append(part(f"Rail{j}", "Box", colour, (0, y, length * 0.5), (0.1, 0.16, length)))
    return group(name, (x0, 0, z0), kids, rotation=(0, yaw, 0))


def flower(name, pos, colour):
    return group(name, pos, [
        part("Stem", "Cylinder", "#3f7a32", (0, 0.15, 0), (0.05, 0.15, 0.05), shadows=False),
        part("Bloom", "Sphere", colour, (0, 0.32, 0), (0.26, 0.18, 0.26), roughness=0.6, shadows=False),
    ])


def hay_bale(name, pos, yaw=0.0):
    return group(name, pos, [
        part("Roll", "Cylinder", "#d9b44a", (0, 0.8, 0), (1.6, 0.7, 1.6), rotation=(0, 0, 90), roughness=0.95),
    ], rotation=(0, yaw, 0))


def barn(name, pos, yaw=0.0, wall="#a8362c", roof="#5b4a42"):
    return group(name, pos, [
        part("Body", "Box", wall, (0, 3.0, 0), (10, 6, 7)),
        part("Roof", "Box", roof, (0, 6.0, 0), (10.8, 5.1, 5.1), rotation=(45, 0, 0)),
        part("Door", "Box", "#f2eee6", (-5.02, 2.2, 0), (0.1, 4.4, 3.4)),
        part("DoorInner", "Box", shade(wall, 0.8), (-5.05, 2.1, 0), (0.1, 3.9, 2.9)),
        part("Loft", "Box", "#f2eee6", (-5.02, 6.9, 0), (0.1, 1.4, 1.4)),
    ], rotation=(0, yaw, 0))


def hill(name, pos, size, colour):
    return part(name, "Sphere", colour, pos, size, shadows=False, roughness=0.95)


def cactus(name, pos, s=1.0, yaw=0.0, colour="#4f8a3a"):
    return group(name, pos, [
        part("Trunk", "Capsule", colour, (0, 1.7, 0), (0.75, 1.7, 0.75), roughness=0.8),
        part("ArmR", "Capsule", colour, (0.7, 1.7, 0), (0.42, 0.45, 0.42), rotation=(0, 0, 90)),
        part("ArmRUp", "Capsule", colour, (1.0, 2.35, 0), (0.42, 0.6, 0.42)),
        part("ArmL", "Capsule", colour, (-0.6, 1.2, 0), (0.38, 0.4, 0.38), rotation=(0, 0, 90)),
        part("ArmLUp", "Capsule", colour, (-0.9, 1.7, 0), (0.38, 0.5, 0.38)),
        part("Flower", "Sphere", "#f06fa0", (0, 3.45, 0), (0.3, 0.2, 0.3), shadows=False),
    ], rotation=(0, yaw, 0), scale=(s, s, s))


def dune(name, pos, size, colour):
    return part(name, "Sphere", colour, pos, size, shadows=False, roughness=0.95)


def mesa(name, pos, radius, height, colour="#b8643c"):
    return group(name, pos, [
        part("Body", "Cylinder", colour, (0, height * 0.5, 0), (radius * 2, height * 0.5, radius * 2), roughness=0.95),
        part("Band", "Cylinder", shade(colour, 1.12), (0, height * 0.62, 0),
             (radius * 2.02, height * 0.05, radius * 2.02), roughness=0.95, shadows=False),
        part("Top", "Cylinder", shade(colour, 0.9), (0, height + 0.5, 0), (radius * 1.7, 0.5, radius * 1.7),
             roughness=0.95),
    ])


def wagon(name, pos, yaw=0.0, wood="#8a5a34"):
    kids = [part("Bed", "Box", wood, (0, 1.0, 0), (4.0, 0.5, 2.0)),
            part("SideL", "Box", shade(wood, 0.9), (0, 1.5, 0.95), (4.0, 0.6, 0.1)),
            part("SideR", "Box", shade(wood, 0.9), (0, 1.5, -0.95), (4.0, 0.6, 0.1))]
    for i, (x, z) in enumerate([(-1.4, 1.1), (1.4, 1.1), (-1.4, -1.1), (1.4, -1.1)]):
        kids.append(part(f"Wheel{i}", "Cylinder", "#4a3324", (x, 0.7, z), (1.4, 0.06, 1.4), rotation=(90, 0, 0)))
    return group(name, pos, kids, rotation=(0, yaw, 0))


def snowman(name, pos, yaw=0.0):
    return group(name, pos, [
        part("Base", "Sphere", "#f7fbff", (0, 0.75, 0), (1.6, 1.5, 1.6), roughness=0.7),
        part("Body", "Sphere", "#f7fbff", (0, 1.95, 0), (1.15, 1.1, 1.15), roughness=0.7),
        part("Head", "Sphere", "#f7fbff", (0, 2.85, 0), (0.8, 0.8, 0.8), roughness=0.7),
        part("Nose", "Cone", "#f07a22", (-0.5, 2.85, 0), (0.16, 0.5, 0.16), rotation=(0, 0, 90)),
        part("EyeL", "Sphere", "#1a1a1a", (-0.33, 3.0, 0.15), (0.1, 0.1, 0.1), shadows=False),
        part("EyeR", "Sphere", "#1a1a1a", (-0.33, 3.0, -0.15), (0.1, 0.1, 0.1), shadows=False),
        part("Hat", "Cylinder", "#22252b", (0, 3.4, 0), (0.55, 0.25, 0.55)),
        part("Brim", "Cylinder", "#22252b", (0, 3.18, 0), (0.85, 0.03, 0.85)),
        part("Scarf", "Cylinder", "#d63a3a", (0, 2.47, 0), (0.9, 0.09, 0.9)),
    ], rotation=(0, yaw, 0))


def ice_block(name, pos, size, yaw=0.0, colour="#bfe4f2"):
    sx, sy, sz = size
    return group(name, pos, [
        part("Block", "Box", colour, (0, sy * 0.45, 0), size, rotation=(0, 0, 6), roughness=0.12),
        part("Shard", "Cone", shade(colour, 1.05), (sx * 0.45, sy * 0.6, sz * 0.2), (sx * 0.4, sy * 1.1, sx * 0.4),
             rotation=(10, 0, -12), roughness=0.12),
    ], rotation=(0, yaw, 0))


def mountain(name, pos, width, height, colour, cap="#f4f8fb"):
    return group(name, pos, [
        part("Body", "Cone", colour, (0, height * 0.5, 0), (width, height, width), shadows=False, roughness=0.95),
        part("Cap", "Cone", cap, (0, height * 0.82, 0), (width * 0.36 + 0.4, height * 0.36, width * 0.36 + 0.4),
             shadows=False, roughness=0.8),
    ])


def mushroom(name, pos, s=1.0, cap="#c8322a"):
    return group(name, pos, [
        part("Stem", "Cylinder", "#efe6d2", (0, 0.3, 0), (0.3, 0.3, 0.3)),
        part("Cap", "Sphere", cap, (0, 0.62, 0), (0.95, 0.55, 0.95), roughness=0.6),
        part("Dot0", "Sphere", "#ffffff", (0.2, 0.85, 0.1), (0.14, 0.08, 0.14), shadows=False),
        part("Dot1", "Sphere", "#ffffff", (-0.15, 0.82, -0.22), (0.12, 0.07, 0.12), shadows=False),
        part("Dot2", "Sphere", "#ffffff", (-0.1, 0.88, 0.2), (0.1, 0.06, 0.1), shadows=False),
    ], scale=(s, s, s))


def log(name, pos, yaw=0.0, length=3.0, colour="#6b4a2e"):
    return group(name, pos, [
        part("Log", "Capsule", colour, (0, 0.45, 0), (0.9, length * 0.5, 0.9), rotation=(0, 0, 90), roughness=0.95),
        part("End", "Cylinder", "#c9a06a", (length * 0.5 + 0.38, 0.45, 0), (0.7, 0.02, 0.7), rotation=(0, 0, 90)),
    ], rotation=(0, yaw, 0))


def stump(name, pos, colour="#6b4a2e"):
    return group(name, pos, [
        part("Stump", "Cylinder", colour, (0, 0.4, 0), (0.95, 0.4, 0.95), roughness=0.95),
        part("Rings", "Cylinder", "#c9a06a", (0, 0.81, 0), (0.8, 0.01, 0.8), shadows=False),
    ])


def pumpkin(name, pos, s=1.0):
    return group(name, pos, [
        part("Body", "Sphere", "#e8771f", (0, 0.4, 0), (1.1, 0.8, 1.1), roughness=0.6),
        part("Stem", "Cylinder", "#4c6b2a", (0, 0.85, 0), (0.12, 0.1, 0.12)),
    ], scale=(s, s, s))


def leaf(name, pos, yaw, colour):
    return part(name, "Box", colour, (pos[0], 0.015, pos[2]), (0.45, 0.015, 0.3), rotation=(0, yaw, 0),
                shadows=False, roughness=0.8)


def lava_pool(name, pos, size, yaw=0.0, rim="#241815"):
    sx, sz = size
    return group(name, pos, [
        part("Rim", "Cylinder", rim, (0, 0.02, 0), (sx + 1.4, 0.04, sz + 1.4), roughness=0.9, shadows=False),
        part("Lava", "Cylinder", "#ff6a1a", (0, 0.04, 0), (sx, 0.03, sz), roughness=0.4, emission=(1.5, 0.42, 0.06),
             shadows=False),
        part("Core", "Cylinder", "#ffc04a", (0, 0.05, 0), (sx * 0.45, 0.03, sz * 0.45), roughness=0.4,
             emission=(1.9, 0.9, 0.15), shadows=False),
        halo("Glow", (0, 1.2, 0), "#ff7a2a", 0.35, max(sx, sz) * 1.4),
    ], rotation=(0, yaw, 0))


def spike(name, pos, height, tilt=(0, 0), colour="#1c1a1c"):
    return part(name, "Cone", colour, (pos[0], height * 0.45, pos[2]), (height * 0.35, height, height * 0.35),
                rotation=(tilt[0], 0, tilt[1]), roughness=0.35)


def volcano(name, pos, width, height):
    return group(name, pos, [
        part("Cone", "Cone", "#2b2422", (0, height * 0.5, 0), (width, height, width), roughness=0.95, shadows=False),
        part("Crater", "Cylinder", "#ff5a14", (0, height * 0.86, 0), (width * 0.16, 0.6, width * 0.16),
             emission=(3.5, 0.9, 0.1), shadows=False),
        part("FlowA", "Box", "#ff6a1a", (-width * 0.19, height * 0.55, width * 0.04), (0.9, height * 0.62, 1.6),
             rotation=(0, 0, -31), emission=(2.6, 0.7, 0.1), shadows=False),
        part("FlowB", "Box", "#ff6a1a", (-width * 0.14, height * 0.6, -width * 0.12), (0.8, height * 0.5, 1.2),
             rotation=(20, 0, -29), emission=(2.4, 0.6, 0.1), shadows=False),
        halo("Glow", (0, height * 0.95, 0), "#ff6a2a", 0.45, width * 0.5),
    ])


def palm(name, pos, s=1.0, yaw=0.0, lean=14.0, trunk="#9c7a4e", leaves="#2f7a32"):
    """A curved trunk of five segments leaning toward -X (before the yaw) and a crown of fronds."""
    kids = []
    p = [0.0, 0.0, 0.0]
    seg = 1.35
    for i in range(5):
        roll = lean * (i + 1) / 5.0
        d = tilt_up(roll)
        centre = (p[0] + d[0] * seg * 0.5, p[1] + d[1] * seg * 0.5, p[2])
        kids.append(part(f"Seg{i}", "Cylinder", shade(trunk, 1.0 + 0.04 * (i % 2)), centre,
                         (0.5 - 0.03 * i, seg * 0.52, 0.5 - 0.03 * i), rotation=(0, 0, roll), roughness=0.95))
        p = [p[0] + d[0] * seg, p[1] + d[1] * seg, p[2]]
    top = tuple(p)
    for k in range(7):
        a = k * 360.0 / 7 + 10
        r = math.radians(a)
        # A frond: a long flat box from the top outward, drooping.
        out = (math.sin(r) * 1.5, -0.35, math.cos(r) * 1.5)
        kids.append(part(f"Frond{k}", "Box", shade(leaves, 0.9 + 0.05 * (k % 3)),
                         (top[0] + out[0], top[1] + out[1], top[2] + out[2]), (0.7, 0.08, 3.2),
                         rotation=(22, a, 0), roughness=0.8))
    for k in range(3):
        r = math.radians(k * 120 + 40)
        kids.append(part(f"Nut{k}", "Sphere", "#6b4a2a", (top[0] + math.sin(r) * 0.35, top[1] - 0.35,
                                                         top[2] + math.cos(r) * 0.35), (0.42, 0.42, 0.42)))
    return group(name, pos, kids, rotation=(0, yaw, 0), scale=(s, s, s))


def umbrella(name, pos, colour, yaw=0.0, tilt=8.0):
    return group(name, pos, [
        part("Pole", "Cylinder", "#f2f2f2", (0, 1.3, 0), (0.1, 1.3, 0.1), roughness=0.4),
        part("Canopy", "Cone", colour, (0, 2.75, 0), (3.4, 0.8, 3.4), roughness=0.6),
        part("Trim", "Cylinder", "#ffffff", (0, 2.36, 0), (3.42, 0.03, 3.42), shadows=False),
        part("Tip", "Sphere", "#ffffff", (0, 3.18, 0), (0.2, 0.2, 0.2)),
    ], rotation=(tilt, yaw, 0))


def towel(name, pos, colour, yaw=0.0, stripe="#ffffff"):
    return group(name, pos, [
        part("Cloth", "Box", colour, (0, 0.02, 0), (1.1, 0.02, 2.1), shadows=False, roughness=0.9),
        part("Stripe", "Box", stripe, (0, 0.032, 0.55), (1.1, 0.01, 0.22), shadows=False, roughness=0.9),
    ], rotation=(0, yaw, 0))


def sandcastle(name, pos, yaw=0.0, sand="#e2c488"):
    kids = [part("Keep", "Box", sand, (0, 0.5, 0), (1.8, 1.0, 1.8), roughness=0.95)]
    for i, (x, z) in enumerate([(-0.9, -0.9), (0.9, -0.9), (-0.9, 0.9), (0.9, 0.9)]):
        kids.append(part(f"Tower{i}", "Cylinder", sand, (x, 0.7, z), (0.7, 0.7, 0.7), roughness=0.95))
        kids.append(part(f"Roof{i}", "Cone", shade(sand, 0.95), (x, 1.65, z), (0.8, 0.5, 0.8), roughness=0.95))
    kids.append(part("Flag", "Box", "#e2483d", (0, 1.6, 0.2), (0.04, 0.3, 0.45), shadows=False))
    kids.append(part("Mast", "Cylinder", "#f2f2f2", (0, 1.4, 0), (0.04, 0.4, 0.04)))
    return group(name, pos, kids, rotation=(0, yaw, 0))


def lifeguard_tower(name, pos, yaw=0.0):
    kids = []
    for i, (x, z) in enumerate([(-0.9, -0.9), (0.9, -0.9), (-0.9, 0.9), (0.9, 0.9)]):
        kids.append(part(f"Leg{i}", "Box", "#f2f2f2", (x, 1.5, z), (0.18, 3.0, 0.18)))
    kids += [
        part("Cabin", "Box", "#e2483d", (0, 3.8, 0), (2.4, 1.6, 2.4)),
        part("Window", "Box", "#2a3a4a", (-1.21, 3.9, 0), (0.05, 0.8, 1.8), roughness=0.2),
        part("Roof", "Box", "#f2f2f2", (0, 4.75, 0), (2.9, 0.25, 2.9)),
        part("Ramp", "Box", "#c9a06a", (-2.0, 1.5, 0), (0.8, 0.1, 4.2), rotation=(0, 90, 40)),
    ]
    return group(name, pos, kids, rotation=(0, yaw, 0))


def sailboat(name, pos, yaw=0.0, sail="#ffffff", hull="#e2483d"):
    return group(name, pos, [
        part("Hull", "Box", hull, (0, 0.2, 0), (6.0, 1.0, 2.0)),
        part("Deck", "Box", "#c9a06a", (0, 0.72, 0), (5.6, 0.06, 1.8)),
        part("Mast", "Cylinder", "#f2f2f2", (0.3, 4.0, 0), (0.16, 3.3, 0.16)),
        part("Sail", "Box", sail, (-0.9, 4.0, 0), (2.4, 5.6, 0.06), rotation=(0, 0, -12), roughness=0.7),
    ], rotation=(0, yaw, 0))


def wall(name, pos, length, height=9.0, thickness=3.0, yaw=0.0, stone="#9c968a", merlon=2.8):
    """A castle wall along its local X with a walkway lip and merlons on top."""
    kids = [
        part("Wall", "Box", stone, (0, height * 0.5, 0), (length, height, thickness), roughness=0.9),
        part("Base", "Box", shade(stone, 0.82), (0, 0.6, 0), (length + 0.2, 1.2, thickness + 0.5), roughness=0.95),
        part("Lip", "Box", shade(stone, 0.92), (0, height + 0.2, 0), (length, 0.4, thickness + 0.3)),
    ]
    n = int(length // merlon)
    for i in range(n):
        x = -length * 0.5 + merlon * (i + 0.5) + (length - n * merlon) * 0.5
        kids.append(part(f"Merlon{i}", "Box", stone, (x, height + 1.1, -thickness * 0.35), (merlon * 0.55, 1.4, 0.9)))
    return group(name, pos, kids, rotation=(0, yaw, 0))


def tower(name, pos, radius=3.6, height=16.0, stone="#a39d90", roof="#3a4f8a"):
    kids = [
        part("Body", "Cylinder", stone, (0, height * 0.5, 0), (radius * 2, height * 0.5, radius * 2), roughness=0.9),
        part("Ring", "Cylinder", shade(stone, 0.85), (0, height + 0.3, 0), (radius * 2.25, 0.3, radius * 2.25)),
        part("Roof", "Cone", roof, (0, height + 3.6, 0), (radius * 2.4, 6.6, radius * 2.4), roughness=0.7),
        part("Window", "Box", "#2a2622", (-radius + 0.02, height * 0.7, 0), (0.3, 1.6, 0.8)),
    ]
    return group(name, pos, kids)


def banner(name, pos, colour, yaw=0.0, emblem="#ffd24a"):
    return group(name, pos, [
        part("Pole", "Cylinder", "#5a4a3a", (0, 0.0, 0), (0.12, 1.4, 0.12), rotation=(90, 0, 0)),
        part("Cloth", "Box", colour, (0, -2.4, 0), (0.12, 4.6, 2.2), roughness=0.8),
        part("Tail", "Box", shade(colour, 0.85), (0, -4.9, 0), (0.1, 0.6, 1.5), roughness=0.8),
        part("Emblem", "Sphere", emblem, (-0.09, -1.8, 0), (0.1, 0.9, 0.9), roughness=0.4),
    ], rotation=(0, yaw, 0))


def torch(name, pos, yaw=0.0):
    return group(name, pos, [
        part("Bracket", "Box", "#3a3430", (0, -0.4, 0), (0.5, 0.15, 0.15)),
        part("Stick", "Cylinder", "#5a4030", (0.2, -0.1, 0), (0.14, 0.4, 0.14)),
        part("Flame", "Sphere", "#ffb03a", (0.2, 0.45, 0), (0.35, 0.55, 0.35), emission=(3.5, 1.8, 0.4),
             shadows=False),
        halo("Glow", (0.2, 0.45, 0), "#ffa040", 0.45, 2.6),
    ], rotation=(0, yaw, 0))


def barrel(name, pos, colour="#8a5a34"):
    return group(name, pos, [
        part("Body", "Cylinder", colour, (0, 0.6, 0), (1.0, 0.6, 1.0)),
        part("BandA", "Cylinder", "#3a3430", (0, 0.3, 0), (1.03, 0.05, 1.03), shadows=False),
        part("BandB", "Cylinder", "#3a3430", (0, 0.9, 0), (1.03, 0.05, 1.03), shadows=False),
    ])


def crate(name, pos, s=1.0, yaw=0.0, colour="#b07a45"):
    return group(name, pos, [
        part("Box", "Box", colour, (0, 0.5 * s, 0), (s, s, s)),
        part("Slat", "Box", shade(colour, 0.8), (0, 0.5 * s, 0), (s * 1.02, s * 0.16, s * 1.02), shadows=False),
    ], rotation=(0, yaw, 0))


def archery_target(name, pos, yaw=0.0):
    return group(name, pos, [
        part("LegA", "Box", "#6b4a2e", (0.3, 0.9, 0.5), (0.12, 1.9, 0.12), rotation=(0, 0, -12)),
        part("LegB", "Box", "#6b4a2e", (0.3, 0.9, -0.5), (0.12, 1.9, 0.12), rotation=(0, 0, -12)),
        part("Straw", "Cylinder", "#e6c66a", (0, 1.5, 0), (1.7, 0.14, 1.7), rotation=(0, 0, 80)),
        part("Ring", "Cylinder", "#e2483d", (-0.15, 1.5, 0), (1.1, 0.02, 1.1), rotation=(0, 0, 80), shadows=False),
        part("Eye", "Cylinder", "#ffd24a", (-0.17, 1.5, 0), (0.45, 0.02, 0.45), rotation=(0, 0, 80), shadows=False),
    ], rotation=(0, yaw, 0))


def stall(name, pos, cloth, yaw=0.0):
    kids = []
    for i, (x, z) in enumerate([(-1.2, -1.6), (1.2, -1.6), (-1.2, 1.6), (1.2, 1.6)]):
        kids.append(part(f"Post{i}", "Box", "#6b4a2e", (x, 1.3 if x > 0 else 1.0, z), (0.14, 2.6 if x > 0 else 2.0, 0.14)))
    kids += [
        part("Counter", "Box", "#8a5a34", (-0.8, 0.9, 0), (1.0, 0.15, 3.4)),
        part("Cloth", "Box", cloth, (0, 2.45, 0), (3.0, 0.08, 3.8), rotation=(0, 0, 12), roughness=0.8),
        part("Goods", "Sphere", "#e8a33a", (-0.8, 1.1, 0.6), (0.4, 0.3, 0.4)),
        part("Goods2", "Sphere", "#c8322a", (-0.8, 1.1, -0.4), (0.4, 0.3, 0.4)),
    ]
    return group(name, pos, kids, rotation=(0, yaw, 0))


def well(name, pos):
    return group(name, pos, [
        part("Ring", "Cylinder", "#8f8a80", (0, 0.5, 0), (2.4, 0.5, 2.4)),
        part("Water", "Cylinder", "#2f5f7a", (0, 0.96, 0), (2.0, 0.02, 2.0), roughness=0.15, shadows=False),
        part("PostA", "Box", "#6b4a2e", (0, 1.8, 1.05), (0.18, 2.6, 0.18)),
        part("PostB", "Box", "#6b4a2e", (0, 1.8, -1.05), (0.18, 2.6, 0.18)),
        part("Roof", "Box", "#7a3a2a", (0, 3.3, 0), (1.9, 1.9, 2.8), rotation=(0, 0, 45)),
    ])


def skyscraper(name, pos, size, body="#1c2233", glow="#35e0ff", emission=(0.4, 2.2, 2.8), floors=6.0):
    sx, sy, sz = size
    kids = [part("Body", "Box", body, (0, sy * 0.5, 0), size, roughness=0.35, shadows=False)]
    n = int(sy // floors)
    for i in range(1, n):
        kids.append(part(f"Strip{i}", "Box", glow, (-sx * 0.5 - 0.05, i * floors, 0), (0.1, 0.5, sz * 0.86),
                         emission=emission, shadows=False))
    kids.append(part("Crown", "Box", glow, (0, sy + 0.4, 0), (sx * 0.9, 0.8, sz * 0.9), emission=emission,
                     shadows=False))
    return group(name, pos, kids)


def neon_panel(name, pos, yaw, colour, emission, width=6.0, height=3.4):
    return group(name, pos, [
        part("LegA", "Box", "#3a4256", (0, 1.2, width * 0.38), (0.3, 2.4, 0.3), roughness=0.3),
        part("LegB", "Box", "#3a4256", (0, 1.2, -width * 0.38), (0.3, 2.4, 0.3), roughness=0.3),
        part("Frame", "Box", "#2a3142", (0, 2.4 + height * 0.5, 0), (0.4, height + 0.4, width + 0.4), roughness=0.3),
        part("Screen", "Box", colour, (-0.22, 2.4 + height * 0.5, 0), (0.05, height, width), emission=emission,
             roughness=0.2, shadows=False),
        part("Bar", "Box", "#ffffff", (-0.26, 2.4 + height * 0.3, 0), (0.02, 0.3, width * 0.7),
             emission=(1.5, 1.5, 1.5), shadows=False),
    ], rotation=(0, yaw, 0))


def pylon(name, pos, colour, emission):
    return group(name, pos, [
        part("Base", "Cylinder", "#3a4256", (0, 0.3, 0), (1.6, 0.3, 1.6), roughness=0.3),
        part("Shaft", "Cylinder", "#4a5368", (0, 2.6, 0), (0.6, 2.3, 0.6), roughness=0.25),
        part("RingA", "Cylinder", colour, (0, 1.8, 0), (0.8, 0.06, 0.8), emission=emission, shadows=False),
        part("RingB", "Cylinder", colour, (0, 3.4, 0), (0.8, 0.06, 0.8), emission=emission, shadows=False),
        part("Orb", "Sphere", colour, (0, 5.5, 0), (0.9, 0.9, 0.9), emission=emission, roughness=0.2),
        halo("Glow", (0, 5.5, 0), colour, 0.45, 3.5),
    ])


def planter(name, pos, glow, emission):
    return group(name, pos, [
        part("Box", "Box", "#3a4256", (0, 0.45, 0), (2.2, 0.9, 2.2), roughness=0.3),
        part("Edge", "Box", glow, (0, 0.92, 0), (2.25, 0.05, 2.25), emission=emission, shadows=False),
        part("Tree", "Cone", "#2f7a5a", (0, 2.3, 0), (1.6, 2.8, 1.6), roughness=0.7),
        part("Trunk", "Cylinder", "#4a3a2a", (0, 1.1, 0), (0.2, 0.3, 0.2)),
    ])


def column(name, pos, height=7.0, stone="#b9b1a0", broken=False):
    kids = [part("Base", "Box", shade(stone, 0.9), (0, 0.25, 0), (1.9, 0.5, 1.9)),
            part("Shaft", "Cylinder", stone, (0, 0.5 + height * 0.5, 0), (1.3, height * 0.5, 1.3), roughness=0.9)]
    if broken:
        kids.append(part("Break", "Box", shade(stone, 0.95), (0, 0.5 + height, 0), (1.2, 0.6, 1.2),
                         rotation=(18, 30, 12)))
    else:
        kids.append(part("Capital", "Box", shade(stone, 0.9), (0, 0.75 + height, 0), (2.0, 0.5, 2.0)))
    return group(name, pos, kids)


def fallen_column(name, pos, yaw, length=6.0, stone="#b0a896"):
    return group(name, pos, [
        part("Shaft", "Cylinder", stone, (0, 0.62, 0), (1.25, length * 0.5, 1.25), rotation=(0, 0, 90), roughness=0.9),
        part("Drum", "Cylinder", shade(stone, 0.92), (length * 0.5 + 1.0, 0.6, 0.4), (1.25, 0.5, 1.25),
             rotation=(0, 20, 88), roughness=0.9),
    ], rotation=(0, yaw, 0))


def arch(name, pos, yaw=0.0, span=5.0, height=6.5, stone="#b9b1a0"):
    return group(name, pos, [
        column("Left", (0, 0, -span * 0.5), height, stone),
        column("Right", (0, 0, span * 0.5), height, stone),
        part("Lintel", "Box", shade(stone, 0.95), (0, height + 1.35, 0), (1.9, 0.9, span + 2.2), roughness=0.9),
    ], rotation=(0, yaw, 0))


def standing_stone(name, pos, height, yaw=0.0, lean=0.0, stone="#8d8a84", rune=None):
    kids = [part("Stone", "Box", stone, (0, height * 0.5, 0), (1.0, height, 1.8), rotation=(0, 0, lean),
                 roughness=0.9)]
    if rune:
        kids.append(part("Rune", "Box", rune[0], (-0.52, height * 0.55, 0), (0.03, 0.9, 0.5), rotation=(0, 0, lean),
                         emission=rune[1], shadows=False))
    return group(name, pos, kids, rotation=(0, yaw, 0))


def crystal_cluster(name, pos, colour, emission, s=1.0, yaw=0.0):
    kids = []
    stems = [((0, 0, 0), 2.6, (0, 0)), ((0.6, 0, 0.4), 1.7, (14, -18)), ((-0.5, 0, -0.3), 1.9, (-12, 16)),
            ((0.2, 0, -0.7), 1.2, (22, 8))]
    for i, (offset, h, (rx, rz)) in enumerate(stems):
        kids.append(part(f"Shard{i}", "Cone", colour, (offset[0], h * 0.45, offset[2]), (0.7 * h / 2.6 + 0.2, h, 0.7 * h / 2.6 + 0.2),
                         rotation=(rx, 0, rz), emission=emission, roughness=0.15))
    kids.append(halo("Glow", (0, 1.4, 0), colour, 0.4, 4.0))
    return group(name, pos, kids, rotation=(0, yaw, 0), scale=(s, s, s))


def rune_disc(name, pos, colour, emission, radius=1.4):
    return group(name, pos, [
        part("Stone", "Cylinder", "#6a665e", (0, 0.04, 0), (radius * 2.2, 0.04, radius * 2.2), shadows=False),
        part("Glyph", "Cylinder", colour, (0, 0.09, 0), (radius * 1.5, 0.01, radius * 1.5), emission=emission,
             shadows=False),
        part("Hub", "Cylinder", "#6a665e", (0, 0.1, 0), (radius * 1.1, 0.012, radius * 1.1), shadows=False),
    ])
