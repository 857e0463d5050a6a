"""The main menu's campaign level grid and its sandbox arena choice.

Levels: a heading, a scroll area whose content lays the level buttons out in rows of ten (the
menu makes one copy per campaign level of the template UI/LevelButton when it opens, written here as
templates(); a locked level wears a padlock), the notice that says why a locked level does not
open, a back button and a button that plays the level next in line.

Sandbox: one card per battle arena with a small picture of it (content/sprites/arenas/,
taken with tools/menus/shoot_arenas.sh); a card's index is the arena's number. A back button.

Both panels stand below the title and are authored folded up (scale 0), as the menu keeps
every panel but the one open."""

import ui
from widgets import menu_button

# --- the level grid ---
COLUMNS = 10
CELL = 110
SPACING = 14
PADDING = 20
GRID_WIDTH = COLUMNS * CELL + (COLUMNS - 1) * SPACING + 2 * PADDING
LEVEL_COLOUR = ui.BLUE

# --- the sandbox arenas: (zh, idn) by arena number 1-9 ---
ARENAS = [
    ("绿色草原", "Padang Hijau"),
    ("沙漠", "Gurun Pasir"),
    ("冰原", "Padang Es"),
    ("秋林", "Hutan Gugur"),
    ("火山", "Gunung Api"),
    ("海滩", "Pantai"),
    ("城堡", "Kastil"),
    ("广场", "Alun-Alun"),
    ("遗迹", "Reruntuhan"),
]
CARD = (260, 226)
PICTURE = (236, 133)  # the pictures are 256 x 144

PANEL_SIZE = (1500, 760)
PANEL_POS = (0, -140)  # below the title


def frame(name, heading_zh, heading_idn, children):
    """A panel below the title: a dark body, its heading at the top, folded up as authored."""
    return ui.node(
        name,
        [ui.rect(PANEL_SIZE, PANEL_POS), ui.panel(alpha=0.9, radius=36)],
        [ui.node("Heading", [ui.rect((900, 84), (0, -18), (0.5, 1)),
                             ui.localized(heading_zh, heading_idn, 60, ui.GOLD_TEXT, 5)])] + children,
        scale=[0, 0, 0],
    )


def bottom_button(panel, name, x, width, colour, zh, idn, action):
    return menu_button(name, ui.rect((width, 96), (x, 26), (0.5, 0)), colour, action, zh=zh, idn=idn, font=42,
                       radius=28, down=0.85)


def notice():
    """The pill that says why a tap on a locked level does nothing; its text is the menu's, and
    the menu shows it for a moment over the heading, leaving the grid in view (authored hidden)."""
    return ui.node(
        "Notice",
        [ui.rect((1000, 92), (0, -14), (0.5, 1)), ui.panel(alpha=0.97, radius=46, raycast=False)],
        [ui.node("Text", [ui.stretch(8), ui.text("", 44, ui.GOLD_TEXT, 4)])],
        active=False,
    )


def lock():
    """The padlock a locked level wears in its top right corner, clear of the number: a gold
    shackle over a gold body, drawn from rounded rects (the menu shows it on the levels the
    player cannot pick yet)."""
    return ui.node(
        "Lock",
        [ui.rect((26, 32), (-7, -6), (1, 1), (1, 1))],
        [
            ui.node("Shackle", [ui.rect((20, 22), (0, 0), (0.5, 1), (0.5, 1)),
                                ui.image(ui.GOLD, radius=10, tint=0.8, shadow=0, raycast=False)]),
            ui.node("Hole", [ui.rect((10, 15), (0, -5), (0.5, 1), (0.5, 1)),
                             ui.image(LEVEL_COLOUR, radius=5, tint=0.6, shadow=0, raycast=False)]),
            ui.node("Body", [ui.rect((26, 19), (0, 0), (0.5, 0), (0.5, 0)),
                             ui.image(ui.GOLD, radius=5, tint=0.75, outline=ui.rgba(ui.INK, 0.7), outline_width=2,
                                      shadow=0.35, shadow_offset=(0, -2), softness=4, raycast=False)]),
        ],
        active=False,
    )


def level_grid():
    grid = ui.node(
        "Scroll",
        [ui.rect((GRID_WIDTH, 500), (0, 20)),
         ui.image("#0d1322", 0.45, radius=24, tint=1.0, shadow=0),
         {"type": "UiScrollArea", "content": "Canvas/Levels/Scroll/Content"}],
        [ui.node("Content",
                 [ui.rect((0, 500), (0, 0), (0, 1), (0.5, 1), (1, 1)),
                  {"type": "UiGridLayout", "cellSize": [CELL, CELL], "spacing": [SPACING, SPACING],
                   "padding": [PADDING, PADDING, PADDING, PADDING], "columns": COLUMNS, "centerColumns": True,
                   "fitHeight": True}])],
    )
    return frame("Levels", "选择关卡", "Pilih Level", [
        grid,
        notice(),
        bottom_button("Levels", "Back", -220, 300, ui.SLATE, "返回", "Kembali", "GoToButtons"),
        bottom_button("Levels", "Continue", 220, 380, ui.GREEN, "继续", "Lanjutkan", "ContinueLastLevel"),
    ])


def arena_card(number, zh, idn, pos):
    return menu_button(
        f"Arena{number}",
        ui.rect(CARD, pos),
        ui.PANEL_LIGHT,
        action="GoToSandboxLevels",
        index=number,
        radius=22,
        down=0.9,
        children=[
            ui.node("Picture", [ui.rect(PICTURE, (0, -12), (0.5, 1)),
                                ui.image("#ffffff", radius=0, tint=1.0, shadow=0, raycast=False,
                                         sprite=f"sprites/arenas/arena{number}.png")]),
            ui.node("Name", [ui.rect((CARD[0] - 12, 64), (0, 10), (0.5, 0)), ui.localized(zh, idn, 34)]),
        ],
    )


def sandbox():
    cards = []
    step = CARD[0] + 24
    for i, (zh, idn) in enumerate(ARENAS):
        row, col = divmod(i, 5)
        in_row = 5 if row == 0 else len(ARENAS) - 5
        x = (col - (in_row - 1) / 2) * step
        y = 150 - row * (CARD[1] + 22)
        cards.append(arena_card(i + 1, zh, idn, (x, y)))
    return frame("Sandbox", "选择场地", "Pilih Arena", cards + [
        bottom_button("Sandbox", "Back", 0, 300, ui.SLATE, "返回", "Kembali", "GoToButtonsSandbox"),
    ])


def level_button():
    """One campaign level: the button with its image; its first child is the number label, the
    second the lock of a locked level. Its press feel has no target here (a path cannot name a
    template's root): the menu aims it at each copy."""
    root = ui.node(
        "LevelButton",
        [ui.rect((CELL, CELL)),
         ui.image(LEVEL_COLOUR, radius=22, tint=0.72, outline=[1, 1, 1, 0.55], outline_width=3, shadow=0.35,
                  shadow_offset=(0, -5), softness=8),
         {"type": "UiButton"},
         ui.press_feel(down=0.88)],
        [ui.node("Number", [ui.stretch(4), ui.text("1", 48, "#ffffff", 4)]), lock()],
    )
    return {"root": root}


def templates():
    return {"UI/LevelButton": level_button()}


def panels():
    return [level_grid(), sandbox()]


def fields():
    return {
        "levelSelectionParent": "Canvas/Levels",
        "sandboxParent": "Canvas/Sandbox",
        "_levelSelectionTemplate": "UI/LevelButton",
        "_spawnContentParent": "Canvas/Levels/Scroll/Content",
        "_levelScroll": "Canvas/Levels/Scroll",
        "levelNotice": "Canvas/Levels/Notice",
        "levelNoticeText": "Canvas/Levels/Notice/Text",
    }
