#!/usr/bin/env python3
"""Helpers of window_settings.sh: where the settings panel's parts lie on the screen, and what
the screenshots show of them (standard library only).

  settings_shots.py opener CONTENT COPY   prints the content folder to run and the UI path of
                                          the button that opens the settings panel. While the
                                          main menu has no such button, a copy of CONTENT is
                                          made at COPY with one added (running GoToSettings).
  settings_shots.py labels CONTENT W H A B
                                          for every shown language-following label of the open
                                          settings panel, the fraction of its box that differs
                                          clearly between screenshots A and B; exits 1 unless
                                          every label changed and the slider (no text) did not
  settings_shots.py vignette FILE         mean brightness of a top corner patch of sky over that
                                          of a patch a quarter of the width in, on the same rows
                                          (above where the title stands)
"""
import json
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pngcheck import load  # noqa: E402

PANEL = "Canvas/Settings"


def menu_scene(content):
    with open(os.path.join(content, "scenes", "mainmenu.json"), encoding="utf-8") as f:
        return json.load(f)


def canvas_of(scene):
    return next(e for e in scene["entities"] if e["name"] == "Canvas")


def walk(entity, path=""):
    """(path, entity, shown) for the entity and everything below it."""
    here = path + entity["name"]
    yield here, entity, entity.get("active", True)
    for child in entity.get("children", []):
        for p, e, shown in walk(child, here + "/"):
            yield p, e, shown and entity.get("active", True)


def component(entity, kind):
    return next((c for c in entity.get("components", []) if c["type"] == kind), None)


def opener(content, copy):
    scene = menu_scene(content)
    for path, entity, shown in walk(canvas_of(scene)):
        button = component(entity, "MenuButton")
        if shown and button and button.get("action") == "GoToSettings":
            print(content, path)
            return
    # The main buttons are not built yet: a plain button at the bottom stands in, clear of the sky.
    if os.path.exists(copy):
        shutil.rmtree(copy)
    shutil.copytree(content, copy)
    scene = menu_scene(copy)
    canvas_of(scene).setdefault("children", []).append({
        "name": "OpenSettings",
        "components": [
            {"type": "UiRect", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0], "anchorOffset": [0, 20],
             "size": [200, 90]},
            {"type": "UiImage", "color": [0.24, 0.56, 0.9, 1]},
            {"type": "UiButton"},
            {"type": "MenuButton", "action": "GoToSettings"},
        ],
    })
    with open(os.path.join(copy, "scenes", "mainmenu.json"), "w", encoding="utf-8") as f:
        json.dump(scene, f, ensure_ascii=False)
    print(copy, "Canvas/OpenSettings")


def boxes(content, width, height):
    """Screen boxes (x0, y0, x1, y1) by path of the open panel's parts, every scale taken as 1."""
    canvas = canvas_of(menu_scene(content))
    ui_canvas = component(canvas, "UiCanvas")
    design = ui_canvas.get("designSize", [1920, 1080])
    blend = ui_canvas.get("widthHeightBlend", 0.5)
    # As the canvas scales: between the width's and the height's ratio, in powers of two.
    scale = (width / design[0]) ** (1 - blend) * (height / design[1]) ** blend
    out = {}

    def visit(entity, path, parent, shown):
        rect = component(entity, "UiRect")
        box = parent
        if rect:
            pw, ph = parent[2] - parent[0], parent[3] - parent[1]
            lo = [parent[0] + rect["anchorMin"][0] * pw, parent[1] + rect["anchorMin"][1] * ph]
            hi = [parent[0] + rect["anchorMax"][0] * pw, parent[1] + rect["anchorMax"][1] * ph]
            size = [hi[0] - lo[0] + rect["size"][0], hi[1] - lo[1] + rect["size"][1]]
            pivot = rect.get("pivot", [0.5, 0.5])
            offset = rect.get("anchorOffset", [0, 0])
            at = [lo[i] + (hi[i] - lo[i]) * pivot[i] + offset[i] for i in range(2)]
            box = (at[0] - pivot[0] * size[0], at[1] - pivot[1] * size[1],
                   at[0] + (1 - pivot[0]) * size[0], at[1] + (1 - pivot[1]) * size[1])
        out[path] = (box, shown, entity)
        for child in entity.get("children", []):
            visit(child, path + "/" + child["name"], box, shown and child.get("active", True))

    visit(canvas, "Canvas", (0.0, 0.0, width / scale, height / scale), True)
    screen = {}
    for path, ((x0, y0, x1, y1), shown, entity) in out.items():
        # Canvas units have y up from the bottom; pixels y down from the top.
        screen[path] = ((x0 * scale, height - y1 * scale, x1 * scale, height - y0 * scale), shown, entity)
    return screen


def changed(a, b, box):
    """Fraction of the pixels inside box that differ clearly between the two pictures."""
    (w, h, ra), (_, _, rb) = a, b
    x0, y0, x1, y1 = (int(round(v)) for v in box)
    x0, y0, x1, y1 = max(0, x0), max(0, y0), min(w, x1), min(h, y1)
    total = differ = 0
    for y in range(y0, y1):
        for x in range(x0, x1):
            pa, pb = ra[y][x * 4:x * 4 + 3], rb[y][x * 4:x * 4 + 3]
            total += 1
            if sum(abs(pa[i] - pb[i]) for i in range(3)) > 60:
                differ += 1
    return differ / max(1, total)


def labels(content, width, height, before, after):
    a, b = load(before), load(after)
    if a[:2] != (width, height) or b[:2] != (width, height):
        sys.exit(f"settings_shots: the screenshots are not {width}x{height}")
    failed = False
    count = 0
    for path, (box, shown, entity) in boxes(content, width, height).items():
        if not path.startswith(PANEL + "/") or not shown or not component(entity, "LocalizedText"):
            continue
        count += 1
        fraction = changed(a, b, box)
        ok = fraction >= 0.03
        failed = failed or not ok
        print(f"settings_shots: {path}: {fraction:.3f} of its box changed{'' if ok else ' (NOT REDRAWN)'}")
    slider = changed(a, b, boxes(content, width, height)[PANEL + "/Sensitivity"][0])
    print(f"settings_shots: {PANEL}/Sensitivity (no text): {slider:.3f} changed")
    if count < 10:
        sys.exit(f"settings_shots: only {count} labels found on the panel")
    if slider > 0.01:
        sys.exit("settings_shots: the slider changed too: the two pictures differ for another reason")
    sys.exit(1 if failed else 0)


def vignette(path):
    w, h, rows = load(path)
    pw, ph = max(4, w // 32), max(4, h // 24)

    def mean(x0):
        total = 0
        for y in range(0, ph):
            for x in range(x0, x0 + pw):
                total += sum(rows[y][x * 4:x * 4 + 3])
        return total / (3 * pw * ph)

    corner, inner = mean(0), mean(w // 4)
    print(f"{corner / inner:.4f}")


def main():
    command = sys.argv[1] if len(sys.argv) > 1 else ""
    if command == "opener" and len(sys.argv) == 4:
        opener(sys.argv[2], sys.argv[3])
    elif command == "labels" and len(sys.argv) == 7:
        labels(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5], sys.argv[6])
    elif command == "vignette" and len(sys.argv) == 3:
        vignette(sys.argv[2])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
