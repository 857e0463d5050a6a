"""The battle screen canvas (content/templates/UI/BattleScreen.json) and the unit button of
the battle-phase list (content/templates/UI/ManualUnitButton.json).

Canvas units are those of a 1920 x 1080 reference. Every bar is anchored to the top or the
bottom edge with its shown position at anchored y = 0; the battle controller slides it out
by 350 units, so nothing of a bar reaches further than 350 units from its edge. Pop-up
panels sit at the centre and are authored at scale 0 (hidden), as the controller keeps them."""

import sys

from english import ENGLISH
from shapes import rgba

# --- palette -------------------------------------------------------------------------------
INK = "#141a2a"  # outlines of texts
PANEL = "#1f2a44"
PANEL_LIGHT = "#2e3d62"
GOLD = "#ffc23d"
GOLD_TEXT = "#ffd95a"
GREEN = "#43b649"
BLUE = "#3d8ee6"
RED = "#e2483d"
ORANGE = "#f39a2b"
TEAL = "#1fb59a"
SLATE = "#53617f"
TEAM_BLUE = "#2f6fe0"
TEAM_RED = "#d93a32"

FACTION_ON = rgba(GOLD)
FACTION_OFF = rgba(SLATE)

FACTIONS = [
    ("Classic", "经典", "Klasik"),
    ("Nature", "自然", "Alam"),
    ("Military", "军事", "Militer"),
    ("Oceanic", "海洋", "Samudra"),
    ("Technology", "科技", "Teknologi"),
    ("Mythical", "神话", "Mitos"),
]
UNIT_BUTTONS = 8

ROOT = "BattleScreen"  # the name the arenas give the nested canvas


# --- component builders --------------------------------------------------------------------
def rect(size, pos=(0, 0), anchor=(0.5, 0.5), pivot=None, anchor_max=None):
    return {
        "type": "UiRect",
        "anchorMin": list(anchor),
        "anchorMax": list(anchor_max if anchor_max is not None else anchor),
        "pivot": list(pivot if pivot is not None else anchor),
        "anchorOffset": list(pos),
        "size": list(size),
    }


def stretch(inset=0.0, pos=(0, 0)):
    """Fills the parent, `inset` units in from every edge (negative: out)."""
    return rect((-2 * inset, -2 * inset), pos, (0, 0), (0.5, 0.5), (1, 1))


def image(colour, alpha=1.0, radius=0, tint=0.78, outline=None, outline_width=3, shadow=0.35, shadow_offset=(0, -7),
          softness=12, raycast=True, **extra):
    c = {"type": "UiImage", "color": rgba(colour, alpha), "cornerRadius": radius}
    if tint != 1.0:
        c["bottomTint"] = [tint, tint, tint, 1]
    if outline is not None:
        c["outlineColor"] = outline
        c["outlineWidth"] = outline_width
    if shadow > 0:
        c["shadowColor"] = [0, 0, 0, shadow]
        c["shadowOffset"] = list(shadow_offset)
        c["shadowSoftness"] = softness
    if not raycast:
        c["catchesPointer"] = False
    c.update(extra)
    return c


def text_style(size, colour="#ffffff", outline=3, align=None, shadow=True):
    t = {"fontSize": size, "color": colour}
    if outline > 0:
        t["outlineColor"] = rgba(INK, 0.9)
        t["outlineWidth"] = outline
    if shadow:
        t["shadowColor"] = [0, 0, 0, 0.35]
        t["shadowOffset"] = [0, -3]
    if align:
        t["alignment"] = align
    return t


def text(value, size, colour="#ffffff", outline=3, align=None, shadow=True):
    t = {"type": "UiText", "text": value}
    t.update(text_style(size, colour, outline, align, shadow))
    return t


def english(zh, idn):
    """The English of a label from ENGLISH; its Indonesian text, with a warning, when the table lacks it."""
    en = ENGLISH.get((zh, idn))
    if en is None:
        print(f"ui.py: no English for the label ({zh!r}, {idn!r}); add it to ENGLISH", file=sys.stderr)
        return idn
    return en


def localized(zh, idn, size, colour="#ffffff", outline=3, align=None, shadow=True, en=None):
    """A label in the game's three languages, [Chinese, Indonesian, English]; `en` defaults to the
    ENGLISH table's text for the other two."""
    t = {"type": "LocalizedText", "text": zh, "stringText": [zh, idn, english(zh, idn) if en is None else en]}
    t.update(text_style(size, colour, outline, align, shadow))
    return t


def press_feel(target=None, down=0.88):
    a = {
        "type": "AnimationClickDownAndUp",
        "AnimOnPointerDown": {
            "AnimationTypeEnum": "Scale",
            "ValueToUsedEnum": "Custom",
            "ValueTo": [down, down, down],
            "Duration": 0.08,
            "Easing": "easeOutSine",
        },
        "AnimOnPointerUp": {
            "AnimationTypeEnum": "Scale",
            "ValueToUsedEnum": "Custom",
            "ValueTo": [1, 1, 1],
            "Duration": 0.1,
            "Easing": "easeOutSine",
        },
    }
    if target:
        a["TargetObject"] = target
    return a


def node(name, components, children=None, **extra):
    e = {"name": name, "components": components}
    e.update(extra)
    if children:
        e["children"] = children
    return e


def label(zh, idn, size, colour="#ffffff", inset=6, outline=3):
    return node("Label", [stretch(inset), localized(zh, idn, size, colour, outline)])


def button(name, rect_comp, colour, zh=None, idn=None, font=40, radius=24, action=None, children=None, feel=True,
           hold=None, kind="BattleButton", down=0.88, outline_alpha=0.55):
    """A raised, outlined button. `action` = (name, index) adds the wiring to the screen's
    controller (`kind`: the battle's BattleButton, the menu's MenuButton); `hold` = (press,
    release) runs one action as a press starts and another as it ends. Its press feel shrinks
    it to `down`."""
    comps = [
        rect_comp,
        image(colour, radius=radius, outline=rgba("#ffffff", outline_alpha), shadow_offset=(0, -7), softness=10),
        {"type": "UiButton"},
    ]
    if action is not None:
        comps.append({"type": kind, "action": action[0], "index": action[1]})
    if hold is not None:
        comps.append({"type": kind, "pressAction": hold[0], "releaseAction": hold[1]})
    if feel:
        comps.append(press_feel(down=down))
    kids = []
    if zh is not None:
        kids.append(label(zh, idn, font))
    kids += children or []
    return node(name, comps, kids)


def panel(colour=PANEL, alpha=0.92, radius=28, outline_alpha=0.2, shadow=0.4, **extra):
    return image(colour, alpha, radius, tint=0.82, outline=rgba("#ffffff", outline_alpha), shadow=shadow,
                 shadow_offset=(0, -8), softness=16, **extra)


def top_bar(name, height, children):
    return node(name, [rect((0, height), (0, 0), (0, 1), (0.5, 1), (1, 1))], children)


def bottom_bar(name, height, children):
    return node(name, [rect((0, height), (0, 0), (0, 0), (0.5, 0), (1, 0))], children)


def blocker(name, alpha, active=True):
    extra = {} if active else {"active": False}
    return node(name, [stretch(), image("#05070f", alpha, tint=1.0, shadow=0)], **extra)


def popup_panel(name, size, children, pos=(0, 0), frame=GOLD):
    """A centred dialog: dark body inside a coloured rim. Hidden (scale 0) as authored."""
    return node(
        name,
        [rect(size, pos), image(frame, radius=44, tint=0.7, outline=rgba("#ffffff", 0.75), outline_width=5,
                                shadow=0.5, shadow_offset=(0, -12), softness=26)],
        [node("Body", [stretch(12), image(PANEL, radius=34, tint=0.8, shadow=0, raycast=False)])] + children,
        scale=[0, 0, 0],
    )


def hint_pill(zh, width=900, x=0):
    """The 'tap to continue' pill of a bottom bar; its text is set by the controller. It stands
    above the battle's zoom buttons, which stay on screen under a result. A tap on it reaches
    the continue area behind."""
    return node(
        "Hint",
        [rect((width, 96), (x, 190), (0.5, 0)), panel(alpha=0.85, radius=48, raycast=False)],
        [node("Text", [stretch(8), text(zh, 46, GOLD_TEXT, 4)])],
    )


# --- the placement bars ----------------------------------------------------------------------
def placement_top():
    money_usual = node(
        "MoneyUsual",
        [rect((340, 92), (28, -22), (0, 1)), panel(radius=46)],
        [
            node("Coin", [rect((66, 66), (13, 0), (0, 0.5)),
                          image(GOLD, radius=33, tint=0.7, outline=rgba("#9a5b00", 0.9), outline_width=4, shadow=0.3,
                                shadow_offset=(0, -3), softness=6, raycast=False)],
                 [node("Mark", [stretch(), text("$", 44, "#8a4a00", 0, shadow=False)])]),
            node("Amount", [rect((-100, -8), (42, 0), (0, 0), (0.5, 0.5), (1, 1)), text("0", 52, GOLD_TEXT, 4, "Left")]),
        ],
    )

    def counter(name, x, colour):
        return node(
            name,
            [rect((165, 92), (x, 0), (0, 0.5)), image(colour, radius=46, tint=0.75, outline=rgba("#ffffff", 0.6),
                                                      shadow=0.35)],
            [node("Amount", [stretch(8), text("0", 44, "#ffffff", 4)])],
        )

    money_sandbox = node(
        "MoneySandbox",
        [rect((340, 92), (28, -22), (0, 1))],
        [counter("Blue", 0, TEAM_BLUE), counter("Red", 175, TEAM_RED)],
    )
    bonus = button(
        "Bonus",
        rect((92, 92), (384, -22), (0, 1)),
        TEAL,
        radius=46,
        children=[
            node("Plus", [stretch(), text("+", 66, "#ffffff", 4)]),
            node("AdsIndicator", [rect((58, 36), (-4, -2), (1, 1), (0.5, 0.5)),
                                  image(RED, radius=14, tint=0.8, outline=rgba("#ffffff", 0.9), outline_width=3,
                                        shadow=0.3, shadow_offset=(0, -3), softness=6, raycast=False)],
                 [node("Text", [stretch(), text("AD", 24, "#ffffff", 2, shadow=False)])]),
        ],
    )
    level = node(
        "Level",
        [rect((420, 104), (0, -16), (0.5, 1)),
         image(GOLD, radius=30, tint=0.72, outline=rgba("#ffffff", 0.75), outline_width=4, shadow=0.45,
               shadow_offset=(0, -8), softness=14)],
        [node("Text", [stretch(6), text("关卡 1", 54, "#ffffff", 5)])],
    )

    def right(name, x, width, colour, zh, idn, font, action=None):
        return button(name, rect((width, 96), (x, -20), (1, 1)), colour, zh, idn, font, action=action)

    return top_bar(
        "Top",
        150,
        [
            node("Shade", [stretch(), image("#0b1020", 0.55, tint=1.0, shadow=0, raycast=False,
                                            bottomTint=[1, 1, 1, 0])]),
            money_usual,
            money_sandbox,
            bonus,
            level,
            button("Home", rect((130, 96), (492, -20), (0, 1)), SLATE, "主页", "Beranda", 34, action=("Home", 0)),
            right("Start", -28, 230, GREEN, "开始", "Mulai", 50, action=("StartGame", 0)),
            right("ClearAll", -272, 130, RED, "清空", "Reset", 34, action=("ClearAllUnits", 0)),
            right("DeleteMode", -416, 130, ORANGE, "删除", "Hapus", 34, action=("UndoSpawn", 0)),
            right("FreeLook", -560, 130, BLUE, "视角", "Lihat", 34, action=("MoveCamera", 0)),
        ],
    )


def placement_bottom():
    tabs = []
    for i, (name, zh, idn) in enumerate(FACTIONS):
        col, row = i % 3, i // 3
        tabs.append(
            node(
                name,
                [
                    rect((150, 64), (col * 162, -row * 74), (0, 1)),
                    image(GOLD if i == 0 else SLATE, radius=22, tint=0.72, outline=rgba("#ffffff", 0.45),
                          shadow=0.35, shadow_offset=(0, -5), softness=8),
                    {"type": "UiButton"},
                    {"type": "BattleButton", "action": "ChooseFaction", "index": i},
                    press_feel(),
                ],
                [label(zh, idn, 32, outline=3)],
            )
        )
    cards = []
    for i in range(UNIT_BUTTONS):
        cards.append(
            node(
                f"Unit{i}",
                [rect((128, 156), (i * 140, 0), (0, 0.5)),
                 image(PANEL_LIGHT, radius=22, tint=0.75, outline=rgba("#ffffff", 0.28), shadow=0.35,
                       shadow_offset=(0, -5), softness=8),
                 # The whole card takes the tap; the icon above it passes it on.
                 {"type": "UiButton"},
                 {"type": "BattleButton", "action": "ChooseUnit", "index": i},
                 press_feel(f"Bottom/Units/Unit{i}", 0.9)],
                [
                    node("Icon", [
                        rect((104, 104), (0, -8), (0.5, 1)),
                        image("#ffffff", 0.5, radius=16, tint=1.0, shadow=0),
                    ]),
                    node("Price", [rect((124, 40), (0, 4), (0.5, 0)), text("", 34, GOLD_TEXT, 3)]),
                ],
            )
        )
    width = UNIT_BUTTONS * 140 - 12
    return bottom_bar(
        "Bottom",
        180,
        [
            node("Backdrop", [rect((-24, 30), (0, -23), (0, 0), (0.5, 0.5), (1, 1)),
                              panel(alpha=0.9, radius=34, shadow=0.35, shadowOffset=[0, 0])]),
            node("Factions", [rect((474, 138), (30, 19), (0, 0))], tabs),
            node("Units", [rect((width, 156), (-30, 10), (1, 0))], cards),
        ],
    )


# --- the battle-phase controls ---------------------------------------------------------------
def joystick(name, anchor, pos, keys, active=True):
    extra = {} if active else {"active": False}
    return node(
        name,
        [rect((270, 270), pos, anchor),
         image("#0d1322", 0.3, radius=135, tint=0.7, outline=rgba("#ffffff", 0.6), outline_width=5, shadow=0.25,
               shadow_offset=(0, -4), softness=10),
         {"type": "UiJoystick", "keys": keys, "handle": f"{name}/Handle", "deadZone": 0.08}],
        [node("Handle", [rect((116, 116)),
                         image("#ffffff", 0.8, radius=58, tint=0.75, outline=rgba(INK, 0.35), outline_width=4,
                               shadow=0.35, shadow_offset=(0, -5), softness=8, raycast=False)])],
        **extra,
    )


def live_count():
    """The living units of both sides under the unit list: "12 : 9" in the sides' colours."""
    return node(
        "LiveCount",
        [rect((330, 84), (0, -150), (0.5, 1)), panel(alpha=0.85, radius=42, raycast=False)],
        [node("Blue", [rect((130, 76), (-85, 0)), text("0", 60, TEAM_BLUE, 4, align="Right")]),
         node("Colon", [rect((40, 76), (0, 0)), text(":", 60, "#ffffff", 4)]),
         node("Red", [rect((130, 76), (85, 0)), text("0", 60, TEAM_RED, 4, align="Left")])],
    )


def clock_buttons():
    """The fight's speed (a tap cycles 1x, 1/2x, 1/4x; its label is the speed now) and pause, at
    the top left; keys 1, 2, 3 and P do the same."""
    speed = button("Speed", rect((170, 96), (28, -22), (0, 1)), TEAL, action=("CycleSpeed", 0),
                   children=[node("Label", [stretch(6), text("1×", 46, "#ffffff", 3)])])
    pause = button("Pause", rect((170, 96), (28, -132), (0, 1)), SLATE, action=("TogglePause", 0),
                   children=[node("Label", [stretch(6), text("暂停", 40, "#ffffff", 3)])])
    return [speed, pause]


def battle_view_button():
    """Back to the camera that frames the whole fight (also the B key), under the speed and pause
    buttons; it rides on the battle's top bar, so it shows while the fight does, whatever the
    camera."""
    return button("BattleView", rect((240, 96), (28, -242), (0, 1), (0, 1)), BLUE, "战斗视角", "Pandangan Tempur", 36,
                  action=("ShowBattleView", 0))


def battle_controls():
    top_manual = top_bar(
        "TopManual",
        150,
        [node("Readouts", [stretch()], clock_buttons() + [live_count()])] + [node("List",
              [rect((1300, 118), (0, -16), (0.5, 1)), panel(alpha=0.6, radius=26, shadow=0.25),
               {"type": "UiScrollArea", "content": "TopManual/List/Content"}],
              [node("Content", [rect((0, 118), (0, 0), (0, 1), (0.5, 1), (1, 1)),
                                {"type": "UiGridLayout", "cellSize": [96, 96], "spacing": [10, 10],
                                 "padding": [14, 14, 11, 11], "columns": 0, "centerColumns": True,
                                 "fitHeight": True}])]),
         battle_view_button()],
    )
    escape = button("Escape", rect((190, 96), (-28, -22), (1, 1)), RED, "投降", "Menyerah", 40,
                    action=("EscapeMobile", 0))
    zoom = node(
        "Zoom",
        [rect((250, 110), (0, 36), (0.5, 0))],
        [button("ZoomOut", rect((110, 110), (0, 0), (0, 0.5)), BLUE, radius=55, hold=("ZoomOut", "StopZoom"),
                children=[node("Sign", [stretch(), text("-", 72, "#ffffff", 4)])]),
         button("ZoomIn", rect((110, 110), (0, 0), (1, 0.5)), BLUE, radius=55, hold=("ZoomIn", "StopZoom"),
                children=[node("Sign", [stretch(), text("+", 72, "#ffffff", 4)])])],
    )
    back = button("BackToPlan", rect((380, 100), (0, 40), (0.5, 0)), BLUE, "返回布阵", "Kembali Mengatur", 40,
                  action=("ReturnToPlan", 0))
    focus = bottom_bar(
        "FocusPanel",
        250,
        [
            node("Health",
                 [rect((620, 46), (0, 168), (0.5, 0)),
                  image("#0d1322", 0.85, radius=23, tint=1.0, outline=rgba("#ffffff", 0.45), shadow=0.35)],
                 [node("Fill", [stretch(6), image("#5fd34a", radius=17, tint=0.7, shadow=0, raycast=False,
                                                  fillKind="Horizontal", fillStart=0, fillFraction=1.0)])]),
            button("Return", rect((270, 104), (-150, 36), (0.5, 0)), BLUE, "返回", "Kembali", 40,
                   action=("ReturnToBasicCamera", 0)),
            button("Control", rect((270, 104), (150, 36), (0.5, 0)), ORANGE, "操控", "Kendalikan", 40,
                   action=("ControlUnit", 0)),
        ],
    )
    manual = bottom_bar(
        "ManualPanel",
        250,
        [node("Attack", [rect((200, 200), (450, 26), (0.5, 0))],
              [node("Ring", [stretch(), image("#0d1322", 0.7, radius=100, tint=1.0, shadow=0.35, raycast=False)]),
               node("Cooldown", [stretch(), image(GOLD, radius=100, tint=0.8, shadow=0, raycast=False,
                                                  fillKind="Radial", fillStart=0, fillFraction=1.0)]),
               button("Button", rect((164, 164)), RED, "攻击", "Serang", 42, radius=82,
                      action=("AttackWithControlUnit", 0))])],
    )
    return [top_manual, escape, zoom, back,
            joystick("JoystickMove", (0, 0), (70, 60), "Wasd"),
            joystick("JoystickPlan", (0, 0), (70, 60), "Wasd"),
            joystick("JoystickRotate", (1, 0), (-70, 60), "Arrows"),
            focus, manual]


# --- results, final screen and the endless dialogs ------------------------------------------
def results():
    end_top = top_bar(
        "EndTop",
        300,
        [node("Ribbon",
              [rect((860, 190), (0, -70), (0.5, 1)),
               image(GOLD, radius=50, tint=0.7, outline=rgba("#ffffff", 0.8), outline_width=6, shadow=0.5,
                     shadow_offset=(0, -12), softness=24, raycast=False)],
              [node("Result", [stretch(10), text("胜利", 120, "#ffffff", 7)])])],
    )
    # The way back to the main menu from a result, beside the tap hint.
    home = button("Home", rect((220, 96), (-360, 190), (0.5, 0)), BLUE, "主页", "Beranda", 40, action=("Home", 0))
    end_bot = bottom_bar("EndBottom", 200, [hint_pill("点击屏幕继续！", 700, 120), home])
    final_mid = popup_panel(
        "FinalMiddle",
        (1000, 460),
        [
            node("Title", [rect((900, 130), (0, 120)), localized("恭喜通关！", "Selamat, Tamat!", 96, GOLD_TEXT, 6)]),
            node("Subtitle", [rect((900, 70), (0, 20)),
                              localized("你已完成全部关卡", "Semua level sudah selesai", 44)]),
            node("CheatCount", [rect((700, 80), (0, -110)), text("cheats: 0", 56, GOLD_TEXT, 5)]),
        ],
    )
    final_bot = bottom_bar("FinalBottom", 200, [hint_pill("点击屏幕即可重新启动！")])
    # The continue area lies under the bars, so their buttons (home) take their own taps.
    cont = node("ButtonContinue", [stretch(), image("#000000", 0.0, tint=1.0, shadow=0), {"type": "UiButton"},
                                    {"type": "BattleButton", "action": "Continue", "index": 0}],
                active=False)
    return [cont, end_top, end_bot, story(), final_mid, final_bot]


def story():
    """The result's figures between the result ribbon and the tap hint: time and money on top,
    a column per side, the best unit type and what was nobody's below. Its texts are set by the
    controller; hidden (scale 0) as authored."""
    return node(
        "Story",
        [rect((1500, 440), (0, 40)), panel(alpha=0.88, radius=36, raycast=False)],
        [node("Time", [rect((1420, 70), (0, -20), (0.5, 1)), text("", 42, GOLD_TEXT, 3)]),
         node("Blue", [rect((700, 280), (-360, -100), (0.5, 1), (0.5, 1)),
                       text("", 36, "#9cc4ff", 3, align="TopLeft")]),
         node("Red", [rect((700, 280), (360, -100), (0.5, 1), (0.5, 1)),
                      text("", 36, "#ffaaa3", 3, align="TopLeft")]),
         node("Best", [rect((1420, 100), (0, 20), (0.5, 0)), text("", 38, "#ffffff", 3)])],
        scale=[0, 0, 0],
    )


def dialog_buttons(left, right):
    """Two buttons side by side: (name, colour, zh, idn, battle action) each."""
    (lname, lcolour, lzh, lid, laction), (rname, rcolour, rzh, rid, raction) = left, right
    return [
        button(lname, rect((260, 100), (-150, 60), (0.5, 0)), lcolour, lzh, lid, 40, action=(laction, 0)),
        button(rname, rect((260, 100), (150, 60), (0.5, 0)), rcolour, rzh, rid, 40, action=(raction, 0)),
    ]


def endless():
    lose = popup_panel(
        "EndlessLose",
        (800, 580),
        [
            node("Title", [rect((720, 100), (0, 200)), localized("挑战结束", "Tantangan Selesai", 72, GOLD_TEXT, 5)]),
            node("Rounds", [rect((720, 120), (0, 70)), text("回合 : 1", 88, "#ffffff", 6)]),
            node("Record", [rect((720, 70), (0, -40)), text("", 44, GOLD_TEXT, 4)]),
            node("Highscore",
                 [rect((300, 72), (-30, -10), (1, 1)),
                  image(RED, radius=20, tint=0.75, outline=rgba("#ffffff", 0.9), outline_width=4, shadow=0.4)],
                 [label("新纪录！", "Rekor Baru!", 38)],
                 rotation=[0, 0, -10]),
        ]
        + dialog_buttons(("Retry", GREEN, "再来一次", "Coba Lagi", "RetryEndless"),
                         ("Home", BLUE, "主页", "Beranda", "Home")),
    )
    sure = popup_panel(
        "AreYouSure",
        (780, 400),
        [node("Question", [rect((700, 160), (0, 70)), localized("确定要投降吗？", "Yakin mau menyerah?", 60)])]
        + dialog_buttons(("Yes", RED, "投降", "Ya", "ConfirmEscape"), ("No", BLUE, "取消", "Batal", "CancelEscape")),
        frame=RED,
    )
    revive = popup_panel(
        "ContinueEndless",
        (820, 460),
        [
            node("Title", [rect((740, 100), (0, 140)), localized("还想继续吗？", "Mau lanjut?", 68, GOLD_TEXT, 5)]),
            node("Message", [rect((700, 110), (0, 30)),
                          localized("观看视频即可复活一次", "Tonton video untuk hidup sekali lagi", 42)]),
        ]
        + dialog_buttons(("Watch", GREEN, "观看", "Tonton", "ConfirmContinue"),
                         ("Decline", RED, "放弃", "Tidak", "CancelContinue")),
        frame=TEAL,
    )
    unlock = node(
        "PanelUnlock",
        [stretch()],
        [
            blocker("Blocker", 0.6),
            node("Panel",
                 [rect((860, 420)),
                  image(GOLD, radius=44, tint=0.7, outline=rgba("#ffffff", 0.8), outline_width=5, shadow=0.5,
                        shadow_offset=(0, -12), softness=26)],
                 [node("Body", [stretch(12), image(PANEL, radius=34, tint=0.8, shadow=0, raycast=False)]),
                  node("Title", [rect((780, 110), (0, 110)),
                                 localized("秘密兵种已解锁！", "Unit rahasia terbuka!", 64, GOLD_TEXT, 5)]),
                  node("Body2", [rect((760, 80), (0, 10)),
                                 localized("快去布阵界面试试吧", "Coba di layar atur pasukan", 40)]),
                  button("Ok", rect((280, 100), (0, 50), (0.5, 0)), GREEN, "好的", "Oke", 42)]),
        ],
        active=False,
    )
    dim = node("BlockerEndless", [stretch(), image("#05070f", 0.5, tint=1.0, shadow=0)], scale=[0, 0, 0])
    return [dim, lose, blocker("AreYouSureBlocker", 0.55, active=False), sure,
            blocker("ContinueEndlessBlocker", 0.55, active=False), revive, unlock]


def information():
    return node("Information", [rect((1500, 170), (0, 300)), text("", 76, "#ffffff", 6)], scale=[0, 0, 0])


def aim_press_feel(entity, path):
    """Points every press animation in the tree that names no target at its own entity, `path`
    being the entity's reference path (empty for a template's root, which no path names)."""
    if path:
        for c in entity["components"]:
            if c.get("type") == "AnimationClickDownAndUp" and not c.get("TargetObject"):
                c["TargetObject"] = path
    for child in entity.get("children", []):
        aim_press_feel(child, f"{path}/{child['name']}" if path else child["name"])


def battle_screen():
    children = [placement_top(), placement_bottom()] + battle_controls() + results() + endless() + [information()]
    root = node(ROOT, [{"type": "UiCanvas", "designSize": [1920, 1080], "widthHeightBlend": 0.5}], children)
    aim_press_feel(root, "")
    return {"root": root}


def manual_unit_button():
    """One unit of the battle-phase list: its click focuses the camera on the unit, and the
    image of its first child's first child shows the unit's portrait."""
    root = node(
        "ManualUnitButton",
        [rect((96, 96)),
         image(BLUE, radius=20, tint=0.72, outline=rgba("#ffffff", 0.65), shadow=0.35, shadow_offset=(0, -5),
               softness=8),
         {"type": "UiButton"},
         press_feel()],
        [node("Frame", [stretch(7), image(PANEL, radius=14, tint=0.85, shadow=0, raycast=False)],
              [node("Portrait", [stretch(3), image("#ffffff", radius=12, tint=1.0, shadow=0, raycast=False,
                                                   keepAspect=True)])])],
    )
    return {"root": root}


# Paths of the battle controller's unit bar and screen fields, relative to the scene (the canvas is
# nested under the name ROOT).
def unit_bar_fields():
    """The unit bar: unit buttons with their prices and the faction tabs."""
    s = ROOT + "/"
    return {
        "unitButtons": [f"{s}Bottom/Units/Unit{i}/Icon" for i in range(UNIT_BUTTONS)],
        "unitPrices": [f"{s}Bottom/Units/Unit{i}/Price" for i in range(UNIT_BUTTONS)],
        "factionButtons": [f"{s}Bottom/Factions/{name}" for name, _, _ in FACTIONS],
        "factionOnColor": FACTION_ON,
        "factionOffColor": FACTION_OFF,
    }


def screen_fields():
    """The battle screen's references to its bars, panels, texts and buttons."""
    s = ROOT + "/"
    return {
        "currMoneyText": s + "Top/MoneyUsual/Amount",
        "moneyTextBlue": s + "Top/MoneySandbox/Blue/Amount",
        "moneyTextRed": s + "Top/MoneySandbox/Red/Amount",
        "moneyPanelUsual": s + "Top/MoneyUsual",
        "moneyPanelSandbox": s + "Top/MoneySandbox",
        "cheatText": s + "FinalMiddle/CheatCount",
        "topManual": s + "TopManual",
        "buttonManual": "UI/ManualUnitButton",
        "contentTransform": s + "TopManual/List/Content",
        "ManualPanel": s + "ManualPanel",
        "FocusPanel": s + "FocusPanel",
        "returnToBasicCameraBtn": s + "FocusPanel/Return",
        "controlUnitBtn": s + "FocusPanel/Control",
        "healthImg": s + "FocusPanel/Health/Fill",
        "cooldownImg": s + "ManualPanel/Attack/Cooldown",
        "joystickMoveGame": s + "JoystickMove",
        "joystickMovePlan": s + "JoystickPlan",
        "joystickRotate": s + "JoystickRotate",
        "zoomInButton": s + "Zoom/ZoomIn",
        "zoomOutButton": s + "Zoom/ZoomOut",
        "zoomParentButton": s + "Zoom",
        "topParent": s + "Top",
        "botParent": s + "Bottom",
        "endTopParent": s + "EndTop",
        "endBotParent": s + "EndBottom",
        "resultText": s + "EndTop/Ribbon/Result",
        "informationText": s + "Information",
        "continueText": s + "EndBottom/Hint/Text",
        "levelText": s + "Top/Level/Text",
        "finalMiddle": s + "FinalMiddle",
        "finaltitleBotParent": s + "FinalBottom",
        "finalText": s + "FinalBottom/Hint/Text",
        "buttonMove": s + "Top/FreeLook",
        "undoSpawnButton": s + "Top/DeleteMode",
        "buttonContinue": s + "ButtonContinue",
        "backtoPlan": s + "BackToPlan",
        "buttonEscape": s + "Escape",
        "endlessResultText": s + "EndlessLose/Rounds",
        "endlessRecordText": s + "EndlessLose/Record",
        "beatHighscore": s + "EndlessLose/Highscore",
        "blockerEndless": s + "BlockerEndless",
        "endlessLosePanel": s + "EndlessLose",
        "areYouSurePanel": s + "AreYouSure",
        "areYouSureBlocker": s + "AreYouSureBlocker",
        "continueEndlessPanel": s + "ContinueEndless",
        "continueEndlessBlocker": s + "ContinueEndlessBlocker",
        "adsIndicator": s + "Top/Bonus/AdsIndicator",
        "fightReadouts": s + "TopManual/Readouts",
        "liveCountBlue": s + "TopManual/Readouts/LiveCount/Blue",
        "liveCountRed": s + "TopManual/Readouts/LiveCount/Red",
        "speedText": s + "TopManual/Readouts/Speed/Label",
        "pauseText": s + "TopManual/Readouts/Pause/Label",
        "storyPanel": s + "Story",
        "storyTime": s + "Story/Time",
        "storyBlue": s + "Story/Blue",
        "storyRed": s + "Story/Red",
        "storyBest": s + "Story/Best",
        "panelUnlock": s + "PanelUnlock",
    }
