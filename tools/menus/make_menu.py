#!/usr/bin/env python3
"""Writes the main menu's canvas and its controller into content/scenes/mainmenu.json.

The backdrop of that scene (camera, light, arena props, the two squads) is kept as it is;
the entity "Canvas" and the controller's entity "MainMenu" are rebuilt from the panel
modules here:

  main_panel.py  the title and the main buttons
  levels.py      the campaign level grid and the sandbox map choice
  settings.py    the settings panel
  unit_panel.py  the unit encyclopaedia

Each module has `panels()`, the canvas children it adds, and `fields()`, the StartMenu fields
that name its parts; a module may also have `templates()`, content templates its panels copy
(written under content/templates/). Canvas units are those of a 1920 x 1080 reference, as on the battle
screen, whose builders (tools/arenas/ui.py) the panels share.

    python3 tools/menus/make_menu.py"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "arenas"))

import ui  # noqa: E402  (tools/arenas/ui.py)

import levels  # noqa: E402
import main_panel  # noqa: E402
import settings  # noqa: E402
import unit_panel  # noqa: E402

SCENE = os.path.join(HERE, "..", "..", "content", "scenes", "mainmenu.json")
TEMPLATES = os.path.join(HERE, "..", "..", "content", "templates")
MODULES = [main_panel, levels, settings, unit_panel]


def canvas():
    children = []
    for module in MODULES:
        children += module.panels()
    root = ui.node("Canvas", [{"type": "UiCanvas", "designSize": [1920, 1080], "widthHeightBlend": 0.5}], children)
    ui.aim_press_feel(root, "Canvas")
    return root


def controller():
    fields = {"type": "StartMenu"}
    for module in MODULES:
        fields.update(module.fields())
    return ui.node("MainMenu", [fields])


def main():
    with open(SCENE, encoding="utf-8") as f:
        scene = json.load(f)
    built = {"Canvas": canvas(), "MainMenu": controller()}
    scene["entities"] = [built.pop(e["name"], e) for e in scene["entities"]]
    scene["entities"] += built.values()
    with open(SCENE, "w", encoding="utf-8") as f:
        json.dump(scene, f, ensure_ascii=False, indent=1)
        f.write("\n")
    # Templates the panels make copies of (a module's optional templates(): path -> template).
    for module in MODULES:
        for path, template in getattr(module, "templates", dict)().items():
            with open(os.path.join(TEMPLATES, path + ".json"), "w", encoding="utf-8") as f:
                json.dump(template, f, ensure_ascii=False, indent=1)
                f.write("\n")


if __name__ == "__main__":
    main()
