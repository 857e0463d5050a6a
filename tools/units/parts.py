"""Small builders for the primitive-mesh looks of headgear and held items.

Every look is a list of parts authored for a body of size 1, in the frame of its attachment
point: the head centre, the right hand ("hand"), the left hand ("handL"), the chest centre
("chest") or the hip centre ("hip"), all with the body's axes (+X forward, +Y up, +Z right).
"""

STEEL = "#c3c8d0"
DARK_STEEL = "#5b6068"
GOLD = "#e0b43c"
WOOD = "#8a5a2e"
DARK_WOOD = "#5e3b1d"
BLACK = "#1b1b1d"
WHITE = "#f2f2ee"
LEATHER = "#6b4426"


def P(mesh, pos, scale, color, rot=None, em=None, rough=None, name=None, shadows=True):
    if not isinstance(scale, (list, tuple)):
        scale = (scale, scale, scale)
    return {
        "mesh": mesh,
        "pos": tuple(pos),
        "scale": tuple(scale),
        "color": color,
        "rot": rot,
        "em": em,
        "rough": rough,
        "name": name,
        "shadows": shadows,
    }


# --- blades and hafts (grip frame: origin in the fist, blade up) ---


def sword(length=0.66, width=0.07, blade=STEEL, guard=GOLD, grip=LEATHER):
    return [
        P("Cylinder", (0, 0, 0), (0.04, 0.08, 0.04), grip, name="Grip"),
        P("Sphere", (0, -0.09, 0), 0.05, guard, name="Pommel"),
        P("Box", (0, 0.09, 0), (0.05, 0.03, 0.22), guard, name="Guard"),
        P("Box", (0, 0.1 + length / 2, 0), (0.022, length, width), blade, rough=0.25, name="Blade"),
        P("Cone", (0, 0.1 + length + 0.03, 0), (0.022, 0.06, width), blade, rough=0.25, name="Tip"),
    ]


def shaft(length, radius=0.035, color=WOOD, below=0.35):
    """A pole held in the fist, `below` metres of it under the fist."""
    return P("Cylinder", (0, length / 2 - below, 0), (radius, length / 2, radius), color, name="Shaft")


def staff(length=1.4, top=None):
    return [shaft(length, 0.04, WOOD, 0.4)] + (top or [])


def orb(y, size, color, glow):
    return P("Sphere", (0, y, 0), size, color, em=glow, rough=0.2, name="Orb")
