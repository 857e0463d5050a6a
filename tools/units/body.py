"""The active-ragdoll humanoid every unit type is built on.

`build_body(shape)` returns the full entity tree (in template JSON form) for a set of body
proportions. The base template Units/Humanoid is the tree for the default shape; a unit type's
template extends it with a "set" holding only what its own proportions change (see diff_tree)
and an "add" with its headgear and held items.

Beside the physical body under Hip, the root holds Rig: the animated skeleton, plain transforms
with the limbs' names and rest poses that the root's Animator poses and each limb's CopyLimb
follows.

Axes: the unit faces +X, +Y is up, +Z is the unit's right hand. The root origin is at the feet.
"""

import math

UNITS_LAYER = 9
# The physics layers the unit tools put things on (content/physics/layers.json).
DEFAULT_LAYER = 0
WEAPONS_LAYER = 10
PROJECTILES_LAYER = 11
EFFECTS_LAYER = 12
TRIGGERS_LAYER = 13

TEAM_BLUE = "#2f6fe0"
TEAM_RED = "#d93a32"

# Masses (kg) and joint springs (N*m/rad) of the standard body; dampers are 2 % of the
# spring. Heavier and bigger types scale both (see build_body).
MASS = {"Hip": 3.0, "Chest": 3.0, "Head": 1.0, "Thigh": 1.5, "Shin": 1.0, "UpperArm": 0.6, "Forearm": 0.5}
SPRING = {"Chest": 400.0, "Head": 80.0, "Thigh": 400.0, "Shin": 220.0, "UpperArm": 80.0, "Forearm": 40.0}
HIP_TO_WORLD = (800.0, 30.0)
HIP_DRAG = 4.0  # 1/s on the standard body; a heavier hip gets less, so the push gives a like speed
HIP_LIFT = 0.9  # share of the body's weight the hip's steady force carries
GRAVITY = 9.81


def body_mass(ms, ma):
    """The whole body's mass for mass scales `ms` (trunk and legs) and `ma` (arms)."""
    trunk = MASS["Hip"] + MASS["Chest"] + MASS["Head"] + 2 * (MASS["Thigh"] + MASS["Shin"])
    return trunk * ms + 2 * (MASS["UpperArm"] + MASS["Forearm"]) * ma
DAMPER_RATIO = 0.02

# The forearms are bent forward at rest (a ready stance): degrees about the unit's Z axis.
FOREARM_BEND = 70.0

DEFAULT_SHAPE = {
    "size": 1.0,  # overall scale of every length
    "bulk": 1.0,  # thickness and width (radii, shoulder and hip spacing)
    "head": 1.0,  # head size relative to the body
    "arms": 1.0,  # arm thickness
    "legs": 1.0,  # leg length
    "shirt": "#8c8c8c",
    "pants": "#4a4a4a",
    "boots": "#3a2c22",
    "eyes": "#161616",
    "eyeGlow": False,  # the eyes give off their own colour
    "team1": TEAM_BLUE,
    "team2": TEAM_RED,
}


def r4(x):
    v = round(float(x), 4)
    return 0 if v == 0 else (int(v) if v == int(v) else v)


def vec(*xs):
    return [r4(x) for x in xs]


def material(color, emission=None, roughness=None):
    m = {"color": color}
    if emission is not None:
        m["emission"] = vec(*emission)
    if roughness is not None:
        m["roughness"] = r4(roughness)
    return m


def drive(spring):
    return {"spring": r4(spring), "damper": r4(spring * DAMPER_RATIO)}


def entity(name, position=None, rotation=None, scale=None, components=None, children=None, layer=UNITS_LAYER):
    e = {"name": name, "layer": layer}
    if position is not None:
        e["position"] = vec(*position)
    if rotation is not None:
        e["rotation"] = vec(*rotation)
    if scale is not None:
        e["scale"] = vec(*scale)
    if components:
        e["components"] = components
    if children:
        e["children"] = children
    return e


def mesh(name, kind, slot, position, scale, rotation=None, owner="Hip/Pelvis"):
    comp = {"type": "MeshVisual", "mesh": kind, "slot": slot, "slotsFrom": owner}
    return entity(name, position, rotation, scale, [comp])


def own_mesh(name, kind, mat, position, scale, rotation=None, shadows=True):
    comp = {"type": "MeshVisual", "mesh": kind, "materials": [mat]}
    if not shadows:
        comp["castShadows"] = False
    return entity(name, position, rotation, scale, [comp])


def limb(name, position, mass, radius, height, connected, anchor, spring, children, rotation=None, axis="Y"):
    # Every limb but the hip copies its animated twin, the entity at the same path under Rig.
    twin = "Rig/" + connected + "/" + name
    comps = [
        {"type": "Body", "mass": r4(mass)},
        {"type": "CapsuleCollider", "radius": r4(radius), "height": r4(height), "axis": axis},
        {
            "type": "DriveJoint",
            "otherBody": connected,
            "anchor": vec(*anchor),
            "twistDrive": drive(spring),
            "swingDrive": drive(spring),
        },
        {"type": "CopyLimb", "targetLimb": twin},
    ]
    return entity(name, position, rotation, None, comps, children)


RIG_BONES = {
    "chest": "Hip/Chest",
    "head": "Hip/Chest/Head",
    "upperArmL": "Hip/Chest/UpperArmL",
    "upperArmR": "Hip/Chest/UpperArmR",
    "forearmL": "Hip/Chest/UpperArmL/ForearmL",
    "forearmR": "Hip/Chest/UpperArmR/ForearmR",
    "thighL": "Hip/ThighL",
    "thighR": "Hip/ThighR",
    "shinL": "Hip/ThighL/ShinL",
    "shinR": "Hip/ThighR/ShinR",
}


def find(tree, path):
    """The entity at `path` ("Hip/Chest") below `tree`."""
    node = tree
    for seg in path.split("/"):
        node = next(c for c in node["children"] if c["name"] == seg)
    return node


def is_limb(e):
    return any(c["type"] == "Body" for c in e.get("components", []))


def twin_tree(e):
    """The animated twin of a physical limb tree: plain transforms with the same names and rest
    local poses, for the limbs only (no meshes, colliders or other parts)."""
    return entity(e["name"], e.get("position"), e.get("rotation"), None, None,
                  [twin_tree(c) for c in e.get("children", []) if is_limb(c)])


def rotate_z(v, degrees):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return (v[0] * c - v[1] * s, v[0] * s + v[1] * c, v[2])


class Geometry:
    """World-space joint points of a body shape (root at the feet)."""

    def __init__(self, shape):
        s, b, h, a, l = (shape[k] for k in ("size", "bulk", "head", "arms", "legs"))
        self.s, self.b, self.h, self.a, self.l = s, b, h, a, l
        self.foot_h = 0.09 * s
        self.knee = 0.50 * s * l
        self.hip_joint = 0.93 * s * l
        self.hip = self.hip_joint + 0.07 * s
        self.chest = self.hip + 0.38 * s
        self.neck = self.chest + 0.26 * s
        self.head = self.neck + 0.17 * s * h
        self.head_top = self.head + 0.155 * s * h
        self.shoulder = self.chest + 0.16 * s
        self.elbow = self.shoulder - 0.28 * s
        self.arm_z = 0.21 * s * b + 0.07 * s * a
        self.leg_z = 0.11 * s * b


def build_body(shape):
    """The whole humanoid tree for `shape` (a dict over DEFAULT_SHAPE's keys)."""
    sh = dict(DEFAULT_SHAPE)
    sh.update(shape)
    g = Geometry(sh)
    s, b, h, a = g.s, g.b, g.h, g.a
    # Masses grow with volume, springs with mass times length so a bigger body sags the same angle.
    ms = min(max(s * b * b, 0.55), 2.2)
    ma = min(max(s * b * a * a, 0.5), 2.6)
    ks, ka = ms * s, ma * s

    slots = [
        material(sh["team1"]),
        material(sh["team1"]),
        material(sh["team1"]),
        material(sh["pants"], roughness=0.8),
        material(sh["shirt"], roughness=0.75),
    ]
    pelvis = entity(
        "Pelvis",
        (0, -0.02 * s, 0),
        (90, 0, 0),
        (0.27 * s * b, 0.21 * s * b, 0.25 * s),
        [{"type": "MeshVisual", "mesh": "Capsule", "materials": slots, "slot": 3}],
    )
    status = entity("StatusPos", (0, g.head_top + 0.6 - g.hip, 0))

    # Head: a sphere with two eyes looking along +X.
    eye_glow = [c / 255 * 1.5 for c in bytes.fromhex(sh["eyes"][1:])] if sh["eyeGlow"] else None
    eye = material(sh["eyes"], eye_glow, 0.2)
    head = limb(
        "Head",
        (0, g.head - g.chest, 0),
        MASS["Head"] * ms,
        0.14 * s * h,
        0.32 * s * h,
        "Hip/Chest",
        (0, g.neck - g.head, 0),
        SPRING["Head"] * ks,
        [
            mesh("HeadMesh", "Sphere", 0, (0, 0, 0), (0.3 * s * h, 0.31 * s * h, 0.3 * s * h)),
            own_mesh("EyeL", "Sphere", eye, (0.128 * s * h, 0.03 * s * h, -0.058 * s * h), (0.055 * s * h,) * 3),
            own_mesh("EyeR", "Sphere", eye, (0.128 * s * h, 0.03 * s * h, 0.058 * s * h), (0.055 * s * h,) * 3),
        ],
    )

    def arm(side, slot):
        z = g.arm_z * (1 if side == "R" else -1)
        upper_c = (g.shoulder + g.elbow) / 2
        fore_dir = rotate_z((0, -1, 0), FOREARM_BEND)
        fore_len = 0.28 * s
        fore_c = (fore_dir[0] * fore_len / 2, g.elbow + fore_dir[1] * fore_len / 2)
        hand = (0, -0.17 * s, 0)
        forearm = limb(
            "Forearm" + side,
            (fore_c[0], fore_c[1] - upper_c, 0),
            MASS["Forearm"] * ma,
            0.05 * s * a,
            0.32 * s,
            "Hip/Chest/UpperArm" + side,
            (0, 0.14 * s, 0),
            SPRING["Forearm"] * ka,
            [
                mesh("Mesh", "Capsule", slot, (0, 0, 0), (0.1 * s * a, 0.14 * s, 0.1 * s * a)),
                mesh("Hand", "Sphere", slot, hand, (0.115 * s * a,) * 3),
                # Held items hang here; the grip frame is turned back to the body's axes.
                entity("Grip" + side, hand, (0, 0, -FOREARM_BEND)),
            ],
            rotation=(0, 0, FOREARM_BEND),
        )
        return limb(
            "UpperArm" + side,
            (0, upper_c - g.chest, z),
            MASS["UpperArm"] * ma,
            0.06 * s * a,
            0.34 * s,
            "Hip/Chest",
            (0, 0.14 * s, 0),
            SPRING["UpperArm"] * ka,
            [mesh("Mesh", "Capsule", slot, (0, 0, 0), (0.12 * s * a, 0.15 * s, 0.12 * s * a)), forearm],
        )

    chest = limb(
        "Chest",
        (0, g.chest - g.hip, 0),
        MASS["Chest"] * ms,
        0.17 * s * b,
        0.5 * s,
        "Hip",
        (0, -0.2 * s, 0),
        SPRING["Chest"] * ks,
        [
            mesh("Torso", "Capsule", 4, (0, 0.02 * s, 0), (0.28 * s * b, 0.26 * s, 0.42 * s * b)),
            head,
            arm("L", 1),
            arm("R", 2),
        ],
    )

    boots = material(sh["boots"], roughness=0.7)

    def leg(side):
        z = g.leg_z * (1 if side == "R" else -1)
        thigh_c = (g.knee + g.hip_joint) / 2
        shin_bottom = 0.06 * s
        shin_c = (g.knee + shin_bottom) / 2
        foot = entity(
            "Foot",
            (0.04 * s, g.foot_h / 2 - shin_c, 0),
            None,
            (0.26 * s, g.foot_h, 0.13 * s * b),
            [{"type": "BoxCollider"}, {"type": "MeshVisual", "mesh": "Box", "materials": [boots]}],
        )
        shin = limb(
            "Shin" + side,
            (0, shin_c - thigh_c, 0),
            MASS["Shin"] * ms,
            0.07 * s * b,
            g.knee - shin_bottom + 0.04 * s,
            "Hip/Thigh" + side,
            (0, g.knee - shin_c, 0),
            SPRING["Shin"] * ks,
            [mesh("Mesh", "Capsule", 3, (0, 0, 0), (0.14 * s * b, (g.knee - shin_bottom) / 2, 0.14 * s * b)), foot],
        )
        return limb(
            "Thigh" + side,
            (0, thigh_c - g.hip, z),
            MASS["Thigh"] * ms,
            0.085 * s * b,
            g.hip_joint - g.knee + 0.04 * s,
            "Hip",
            (0, g.hip_joint - thigh_c, 0),
            SPRING["Thigh"] * ks,
            [mesh("Mesh", "Capsule", 3, (0, 0, 0), (0.17 * s * b, (g.hip_joint - g.knee) / 2 + 0.01 * s, 0.17 * s * b)), shin],
        )

    hip_spring, hip_damper = HIP_TO_WORLD
    hip = entity(
        "Hip",
        (0, g.hip, 0),
        None,
        None,
        [
            # The hip's damping is the body's walking drag: a steady push settles at a walking
            # speed (push / (hip mass x damping)) and a unit that stops pushing stops in a step
            # or two, instead of sliding on into whoever it meant to strike.
            {"type": "Body", "mass": r4(MASS["Hip"] * ms), "linearDamping": r4(HIP_DRAG / ms)},
            {"type": "CapsuleCollider", "radius": r4(0.14 * s * b), "height": r4(0.44 * s * b), "axis": "Z"},
            {
                # To the world: free to move, held upright and turned by its target.
                "type": "DriveJoint",
                "moveX": "Free",
                "moveY": "Free",
                "moveZ": "Free",
                "twistDrive": {"spring": r4(hip_spring * ms), "damper": r4(hip_damper * ms)},
                "swingDrive": {"spring": r4(hip_spring * ms), "damper": r4(hip_damper * ms)},
            },
            # The hip's authored weight: a lift that carries most of the body, so the legs step
            # lightly and the walking push moves big bodies as it moves small ones. The
            # controller swaps it for a heavy pull while the unit is airborne.
            {"type": "SteadyForce", "force": vec(0, HIP_LIFT * body_mass(ms, ma) * GRAVITY, 0)},
        ],
        [pelvis, status, chest, leg("L"), leg("R")],
    )

    width = 0.9 * s * max(b, 1.0)
    root = {
        "name": "Humanoid",
        "layer": UNITS_LAYER,
        "components": [
            {
                "type": "Movement",
                "unitDataName": "",
                "isStandby": True,
                "hip": "Hip",
                "hipJoint": "Hip",
                "statusPos": "Hip/StatusPos",
                "smr": "Hip/Pelvis",
                "targetAnimator": ".",
                "matTeam1": material(sh["team1"]),
                "matTeam2": material(sh["team2"]),
            },
            {"type": "BodyGroup"},
            # Poses the animated skeleton under Rig; the limbs copy it.
            dict({"type": "Animator", "speedSource": "Hip"}, **{k: "Rig/" + v for k, v in RIG_BONES.items()}),
            # Placement box: the battle's placement ray and the spacing check hit it in standby.
            {"type": "BoxCollider", "overlapOnly": True, "centre": vec(0, g.head_top / 2, 0), "size": vec(width, g.head_top, width)},
        ],
        "children": [hip, entity("Rig", None, None, None, None, [twin_tree(hip)])],
    }
    from markers import add_markers  # noqa: E402 (markers builds on this module)

    add_markers(root, g)
    return root, g


ENTITY_PROPS = ("name", "tag", "layer", "active", "position", "rotation", "scale")


def diff_tree(base, other, path="", out=None):
    """The "set" patches that turn `base` into `other` (both trees of the same structure)."""
    if out is None:
        out = {}
    props = {k: other[k] for k in ENTITY_PROPS if k in other and other.get(k) != base.get(k)}
    for k in ENTITY_PROPS:
        if k in base and k not in other:
            raise ValueError(f"{path}: {k} removed")
    if props:
        out[path] = props
    bc, oc = base.get("components", []), other.get("components", [])
    assert [c["type"] for c in bc] == [c["type"] for c in oc], path
    seen = set()
    for c0, c1 in zip(bc, oc):
        assert c0["type"] not in seen, f"{path}: two {c0['type']} components cannot be patched apart"
        seen.add(c0["type"])
        fields = {k: v for k, v in c1.items() if k != "type" and c0.get(k) != v}
        if fields:
            out[path + ":" + c0["type"]] = fields
    bk, ok = base.get("children", []), other.get("children", [])
    assert [c["name"] for c in bk] == [c["name"] for c in ok], path
    for c0, c1 in zip(bk, ok):
        diff_tree(c0, c1, (path + "/" if path else "") + c0["name"], out)
    return out
