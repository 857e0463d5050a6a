"""Small builders for content JSON: entities, meshes, colours and the few vector sums the
arena props need. Everything returns plain dicts and lists ready for json.dump."""

import math


def hex_rgb(value):
    """'#rrggbb' -> [r, g, b] in 0..1 (the same numbers the content decoder reads)."""
    value = value.lstrip("#")
    return [round(int(value[i : i + 2], 16) / 255.0, 4) for i in (0, 2, 4)]


def rgba(value, alpha=1.0):
    return hex_rgb(value) + [alpha]


def mix(a, b, t):
    """Blend two '#rrggbb' colours; returns '#rrggbb'."""
    ca, cb = hex_rgb(a), hex_rgb(b)
    return "#" + "".join(f"{round((x + (y - x) * t) * 255):02x}" for x, y in zip(ca, cb))


def shade(colour, factor):
    """Darken (factor < 1) or lighten (factor > 1) a '#rrggbb' colour."""
    c = hex_rgb(colour)
    return "#" + "".join(f"{max(0, min(255, round(x * factor * 255))):02x}" for x in c)


def vec(v, digits=3):
    return [round(float(x), digits) for x in v]


def entity(name, position=None, rotation=None, scale=None, components=None, children=None, **extra):
    e = {"name": name}
    if position is not None:
        e["position"] = vec(position)
    if rotation is not None and any(abs(r) > 1e-6 for r in rotation):
        e["rotation"] = vec(rotation, 2)
    if scale is not None:
        e["scale"] = vec(scale)
    e.update(extra)
    if components:
        e["components"] = components
    if children:
        e["children"] = children
    return e


def material(colour, roughness=0.85, emission=None):
    m = {"color": colour, "roughness": roughness}
    if emission is not None:
        m["emission"] = vec(emission)
    return m


def mesh(kind, colour, roughness=0.85, emission=None, shadows=True):
    return {
        "type": "MeshVisual",
        "mesh": kind,
        "materials": [material(colour, roughness, emission)],
        "castShadows": shadows,
    }


def part(name, kind, colour, position, scale, rotation=None, roughness=0.85, emission=None, shadows=True):
    """One primitive piece: Box (unit cube), Sphere (diameter 1), Capsule (radius 0.5, height 2),
    Cylinder (radius 0.5, height 2), Cone (radius 0.5, height 1), Plane (10 x 10)."""
    return entity(name, position, rotation, scale, [mesh(kind, colour, roughness, emission, shadows)])


def group(name, position, children, rotation=None, scale=None):
    return entity(name, position, rotation, scale, children=children)


def halo(name, position, colour, alpha, size):
    """A soft camera-facing glow spot."""
    return entity(name, position, components=[{"type": "SpriteVisual", "color": rgba(colour, alpha), "size": [size, size]}])


def tilt_up(roll_degrees):
    """Direction of an entity's +Y after a roll about Z (the engine turns +Y toward -X)."""
    r = math.radians(roll_degrees)
    return (-math.sin(r), math.cos(r), 0.0)


def rotate_y(point, yaw_degrees):
    """A point turned about world up by the engine's yaw (+Z toward +X)."""
    r = math.radians(yaw_degrees)
    x, y, z = point
    return (x * math.cos(r) + z * math.sin(r), y, -x * math.sin(r) + z * math.cos(r))


class Namer:
    """Unique sibling names: Tree0, Tree1, ..."""

    def __init__(self):
        self.counts = {}

    def __call__(self, base):
        n = self.counts.get(base, 0)
        self.counts[base] = n + 1
        return f"{base}{n}"
