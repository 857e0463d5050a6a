"""The unit encyclopaedia (兵种图鉴 / Ensiklopedia Unit): the six faction tabs of the battle
screen, a row of unit icon buttons, the chosen unit's portrait (with a "?" badge and a lock
pill over a locked secret unit), its name, its price and its stats, and a back button.

The stat names are localized labels; each value label beside one is written by the menu
controller (StartMenu::ChangeInformation) and starts with ": "."""

import ui
from widgets import menu_button
from shapes import rgba

ROOT = "UnitInfo"
PATH = "Canvas/" + ROOT + "/"

# The largest faction of the catalogue has eight types; the battle's unit bar has as many buttons.
UNIT_BUTTONS = ui.UNIT_BUTTONS

PANEL_SIZE = (1800, 980)
CARD_Y = -200  # centre of the portrait frame and the stats card
CARD_H = 520

# (field, Chinese, Indonesian, accent) of the two columns of stat rows.
STAT_ROWS = [
    [("healthText", "生命", "Darah", ui.RED),
     ("atkDamageText", "攻击", "Serangan", ui.ORANGE),
     ("atkCooldownText", "攻速", "Jeda Serangan", ui.GOLD)],
    [("speedText", "速度", "Kecepatan", ui.GREEN),
     ("targetText", "目标", "Target", ui.BLUE),
     ("attackRangeText", "射程", "Jangkauan", ui.TEAL)],
]
STAT_NAME = "#a9bce6"



def title():
    return ui.node(
        "Title",
        [ui.rect((660, 110), (0, PANEL_SIZE[1] / 2 - 6)),
         ui.image(ui.ORANGE, radius=38, tint=0.72, outline=rgba("#ffffff", 0.75), outline_width=5, shadow=0.45,
                  shadow_offset=(0, -9), softness=16)],
        [ui.node("Text", [ui.stretch(6), ui.localized("兵种图鉴", "Ensiklopedia Unit", 62, ui.GOLD_TEXT, 5)])],
    )


def back_button():
    return menu_button(
        "Back",
        ui.rect((220, 88), (40, -36), (0, 1)),
        ui.RED,
        "GoToButtonsTutorial",
        children=[ui.label("返回", "Kembali", 40)],
    )


# The battle screen's six factions and, here only, the secret units.
FACTIONS = ui.FACTIONS + [("Secret", "秘密", "Rahasia")]


def faction_tabs():
    tabs = []
    spacing = 236
    for i, (name, zh, idn) in enumerate(FACTIONS):
        tabs.append(menu_button(
            name,
            ui.rect((220, 76), ((i - (len(FACTIONS) - 1) / 2) * spacing, 0)),
            ui.GOLD if i == 0 else ui.SLATE,
            "ChooseFaction",
            i,
            radius=26,
            children=[ui.label(zh, idn, 36)],
            outline_alpha=0.45,
        ))
    return ui.node("Factions", [ui.rect((len(FACTIONS) * spacing, 76), (0, 316))], tabs)


def unit_buttons():
    spacing = 188
    cards = []
    for i in range(UNIT_BUTTONS):
        cards.append(menu_button(
            f"Unit{i}",
            ui.rect((164, 164), ((i - (UNIT_BUTTONS - 1) / 2) * spacing, 0)),
            ui.PANEL_LIGHT,
            "ChooseUnit",
            i,
            radius=26,
            outline_alpha=0.3,
            children=[ui.node("Icon", [ui.stretch(10), ui.image("#ffffff", 0.5, radius=18, tint=1.0, shadow=0,
                                                                raycast=False, keepAspect=True)])],
        ))
    strip = ui.node("Strip", [ui.stretch(), ui.panel(ui.INK, alpha=0.55, radius=34, outline_alpha=0.08, shadow=0,
                                                     raycast=False)])
    return ui.node("Units", [ui.rect((UNIT_BUTTONS * spacing + 24, 190), (0, 168))], [strip] + cards)


def portrait():
    """The portrait frame: a lit disc behind the unit's picture, and the secret overlay."""
    secret = ui.node(
        "Secret",
        [ui.stretch()],
        [
            ui.node("Badge", [ui.rect((190, 190), (0, 40)),
                              ui.image(ui.GOLD, radius=95, tint=0.72, outline=rgba("#ffffff", 0.8), outline_width=6,
                                       shadow=0.45, shadow_offset=(0, -8), softness=14, raycast=False)],
                    [ui.node("Mark", [ui.stretch(), ui.text("?", 150, "#ffffff", 6)])]),
            ui.node("Lock", [ui.rect((300, 70), (0, 36), (0.5, 0)),
                             ui.panel(ui.INK, alpha=0.85, radius=35, outline_alpha=0.35, raycast=False)],
                    [ui.node("Text", [ui.stretch(4), ui.localized("未解锁", "Terkunci", 36, ui.GOLD_TEXT, 3)])]),
        ],
        active=False,
    )
    return ui.node(
        "Portrait",
        [ui.rect((540, CARD_H), (-590, CARD_Y)), ui.panel(ui.PANEL_LIGHT, alpha=0.95, radius=36, raycast=False)],
        [
            ui.node("Spot", [ui.rect((440, 440), (0, 10)),
                             ui.image("#4d72b8", 0.55, radius=220, tint=0.55, shadow=0, raycast=False)]),
            ui.node("Picture", [ui.stretch(24), ui.image("#ffffff", 0.0, tint=1.0, shadow=0, raycast=False,
                                                         keepAspect=True)]),
            secret,
        ],
    )


def stat_row(field, zh, idn, accent, pos, width=500):
    return ui.node(
        field,
        [ui.rect((width, 66), pos), ui.panel(ui.PANEL_LIGHT, alpha=0.7, radius=18, outline_alpha=0.1, shadow=0,
                                             raycast=False)],
        [
            ui.node("Accent", [ui.rect((10, 44), (14, 0), (0, 0.5)),
                               ui.image(accent, radius=5, tint=1.0, shadow=0, raycast=False)]),
            ui.node("Name", [ui.rect((196, 60), (36, 0), (0, 0.5)),
                             ui.localized(zh, idn, 32, STAT_NAME, 2, "Right", shadow=False)]),
            ui.node("Value", [ui.rect((width - 244, 60), (236, 0), (0, 0.5)),
                              ui.text(": -", 36, "#ffffff", 3, "Left")]),
        ],
    )


def stats_card():
    rows = []
    for col, column in enumerate(STAT_ROWS):
        for row, (field, zh, idn, accent) in enumerate(column):
            rows.append(stat_row(field, zh, idn, accent, ((col - 0.5) * 520, 94 - row * 76)))
    name = ui.node("Name", [ui.rect((640, 96), (30, -22), (0, 1)),
                            ui.text("", 66, ui.GOLD_TEXT, 5, "Left")])
    price = ui.node(
        "Price",
        [ui.rect((330, 78), (-28, -30), (1, 1)),
         ui.image(ui.GOLD, radius=39, tint=0.75, outline=rgba("#ffffff", 0.6), shadow=0.3, shadow_offset=(0, -5),
                  softness=8, raycast=False)],
        [ui.node("Name", [ui.rect((130, 60), (18, 0), (0, 0.5)),
                          ui.localized("价格", "Harga", 32, ui.INK, 0, "Right", shadow=False)]),
         ui.node("Value", [ui.rect((170, 60), (154, 0), (0, 0.5)), ui.text(": -", 38, "#ffffff", 3, "Left")])],
    )
    rule = ui.node("Rule", [ui.rect((-60, 4), (0, -126), (0, 1), (0.5, 1), (1, 1)),
                            ui.image("#ffffff", 0.15, tint=1.0, shadow=0, raycast=False)])
    special = ui.node(
        "Special",
        [ui.rect((1040, 136), (0, 20), (0.5, 0)),
         ui.panel(ui.INK, alpha=0.5, radius=22, outline_alpha=0.12, shadow=0, raycast=False)],
        [
            ui.node("Accent", [ui.rect((10, 100), (14, 0), (0, 0.5)),
                               ui.image("#c77dff", radius=5, tint=1.0, shadow=0, raycast=False)]),
            # The name and the first line of the text share their top edge.
            ui.node("Name", [ui.rect((196, 50), (36, -18), (0, 1)),
                             ui.localized("特技", "Spesial", 32, STAT_NAME, 2, "TopRight", shadow=False)]),
            ui.node("Value", [ui.rect((-268, -36), (236, 0), (0, 0), (0, 0.5), (1, 1)),
                              ui.text(": -", 32, "#ffffff", 3, "TopLeft")]),
        ],
    )
    return ui.node(
        "Stats",
        [ui.rect((1100, CARD_H), (300, CARD_Y)), ui.panel(ui.PANEL, alpha=0.95, radius=36, raycast=False)],
        [name, price, rule] + rows + [special],
    )


def panels():
    body = ui.node(
        "Body",
        [ui.rect(PANEL_SIZE), ui.image(ui.GOLD, radius=48, tint=0.7, outline=rgba("#ffffff", 0.75), outline_width=5,
                                       shadow=0.5, shadow_offset=(0, -12), softness=26)],
        [ui.node("Inner", [ui.stretch(12), ui.image(ui.PANEL, radius=38, tint=0.8, shadow=0, raycast=False)]),
         back_button(), faction_tabs(), unit_buttons(), portrait(), stats_card(), title()],
    )
    # A full-screen root: its shade keeps taps off the main panel behind it. Hidden (scale 0) as
    # authored; the menu scales it up when the encyclopaedia opens.
    return [ui.node(ROOT, [ui.stretch(), ui.image("#05070f", 0.55, tint=1.0, shadow=0)], [body], scale=[0, 0, 0])]


def fields():
    body = PATH + "Body/"
    stats = body + "Stats/"
    f = {
        "infoPanel": PATH[:-1],
        "characterImage": body + "Portrait/Picture",
        "secretImage": body + "Portrait/Secret",
        "unitNameText": stats + "Name",
        "priceText": stats + "Price/Value",
        "specialText": stats + "Special/Value",
        "unitButtons": [f"{body}Units/Unit{i}/Icon" for i in range(UNIT_BUTTONS)],
        "factionButtons": [f"{body}Factions/{name}" for name, _, _ in FACTIONS],
        "factionOnColor": ui.FACTION_ON,
        "factionOffColor": ui.FACTION_OFF,
    }
    for column in STAT_ROWS:
        for field, _, _, _ in column:
            f[field] = stats + field + "/Value"
    return f
