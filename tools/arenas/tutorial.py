"""The tutorial of the first campaign level, laid over the battle screen of arena 1 (where level
1 is played): five hint steps in one group, each a piece of canvas that pops in when its step is
shown and goes when it is completed.

Level 1 gives 240 to spend against three Peasants; the Swordsman (the classic faction's second
button) costs 120, so the hints walk the player through buying two of them, which win.

Every hint lets taps through to the buttons and the field under it; only the OK button of the closing
message takes a tap. Paths are relative to the battle screen canvas
(the tutorial is added to it as its last, topmost child)."""

import ui
from shapes import rgba
from ui import GOLD, GOLD_TEXT, GREEN, PANEL, image, localized, node, rect, stretch

ROOT = "Tutorial"
GROUP = "Level1"
BASE = f"{ROOT}/{GROUP}"

# Where the hints point, in canvas units from the centre of the 1920 x 1080 screen.
UNIT_BUTTON = "Bottom/Units/Unit1"  # the Swordsman
UNIT_BUTTON_AT = (26, -452)  # its card's centre
START_BUTTON = "Top/Start"
START_BUTTON_AT = (817, 472)
BLUE_AREA_AT = (0, -170)  # the near half of the blue area under the home camera

# The next step follows these at once: its listening must not miss a quick player's next tap
# (a unit placed right after choosing it, the start pressed right after the last placement).
QUICK = 0

POP_IN = {"AnimationTypeEnum": "Scale", "ValueFromUsedEnum": "Custom", "ValueFrom": [0, 0, 0],
          "ValueToUsedEnum": "Custom", "ValueTo": [1, 1, 1], "Duration": 0.3, "Easing": "easeOutBack"}
POP_OUT = {"AnimationTypeEnum": "Scale", "ValueToUsedEnum": "Custom", "ValueTo": [0, 0, 0], "Duration": 0.18,
           "Easing": "easeInQuad"}


def pulse(grow=0.12, seconds=0.45):
    """Keeps an element breathing in scale for as long as it is shown."""
    return {"type": "PingPongLoop", "_animationType": "LocalScale", "_valueFromValueType": "Object",
            "_valueTo": [grow, grow, 0, 0], "_isValueToAddition": True, "_duration": seconds,
            "_easingType": "easeInOutSine", "_loopTimes": -1}


def pill(zh, idn, pos, size, font=44):
    """The hint's text on a gold-rimmed dark pill."""
    return node("Pill", [rect(size, pos),
                         image(PANEL, 0.94, radius=min(size) / 2, tint=0.85, outline=rgba(GOLD, 0.95),
                               outline_width=5, shadow=0.4, shadow_offset=(0, -8), softness=16, raycast=False)],
                [node("Text", [stretch(14), localized(zh, idn, font, GOLD_TEXT, 4)])])


def ring(pos, size):
    """A pulsing gold frame round what to press."""
    return node("Ring", [rect(size, pos),
                         image(GOLD, 0.18, radius=min(size) / 2, tint=1.0, outline=rgba(GOLD, 1.0),
                               outline_width=8, shadow=0, raycast=False), pulse()])


def pointer(pos):
    """A pulsing gold diamond beside the pill, its tip toward the ring."""
    return node("Pointer", [rect((54, 54), pos),
                            image(GOLD, radius=8, tint=0.8, outline=rgba("#ffffff", 0.8), outline_width=3,
                                  shadow=0.3, shadow_offset=(0, -4), softness=6, raycast=False), pulse(0.2)],
                rotation=[0, 0, 45])


def message(zh_title, idn_title, zh, idn, step, pos=(0, 100)):
    """A message with an OK button on its right that completes `step`. It stays clear of the
    middle of the screen, where a tap goes on from the result screen."""
    ok = ui.button("Ok", rect((240, 100), (-40, 0), (1, 0.5)), GREEN, "知道了", "Oke", 44)
    ok["components"].append({"type": "SubTutorialCompleteButton", "_subTutorial": f"{BASE}/{step}"})
    return node("Pill", [rect((1240, 250), pos),
                         image(PANEL, 0.95, radius=44, tint=0.85, outline=rgba(GOLD, 0.95), outline_width=6,
                               shadow=0.45, shadow_offset=(0, -10), softness=22, raycast=False)],
                [node("Title", [rect((900, 80), (40, -26), (0, 1)), localized(zh_title, idn_title, 58, GOLD_TEXT, 5)]),
                 node("Text", [rect((900, 110), (40, 24), (0, 0)), localized(zh, idn, 40)]),
                 ok])


def step(name, kind, parts, extra=None):
    """One step: its hint (parts of canvas, shown while the step waits) and the events that
    show it, pop it out on completion and switch it off before the next step."""
    hint = f"{BASE}/{name}/Hint"
    component = {
        "type": kind,
        "onShowSubTutorial": {"activate": [hint], "animate": [{"target": f"{hint}/Pill", "animation": POP_IN}]},
        "onSubTutorialCompleted": {"animate": [{"target": f"{hint}/Pill", "animation": POP_OUT}]},
        "onSubTutorialCompletedDelayed": {"deactivate": [hint]},
    }
    component.update(extra or {})
    return node(name, [stretch(), component], [node("Hint", [stretch()], parts, active=False)])


def steps():
    ux, uy = UNIT_BUTTON_AT
    sx, sy = START_BUTTON_AT
    bx, by = BLUE_AREA_AT
    return [
        step("ChooseUnit", "SubTutorialButtonSubscribe", [
            ring((ux, uy), (160, 184)),
            pointer((ux, uy + 132)),
            pill("欢迎来到战场！先选兵种：点这里的剑士", "Selamat datang! Pilih pasukan dulu: ketuk Pendekar Pedang",
                 (ux - 40, uy + 232), (1240, 112), 42),
        ], {"_unitButton": UNIT_BUTTON, "_subTutorialCompletedDelay": QUICK}),
        step("PlaceUnits", "SubTutorial3", [
            ring((bx, by), (720, 250)),
            pointer((bx, by + 160)),
            pill("点蓝色区域放下剑士，把钱用完！", "Ketuk area biru untuk menaruh Pendekar sampai uangmu habis!",
                 (0, 310), (1180, 112)),
        ], {"_subTutorialCompletedDelay": QUICK}),
        step("StartBattle", "SubTutorialButtonSubscribe", [
            ring((sx, sy), (250, 120)),
            pointer((sx, sy - 108)),
            pill("准备好了就点开始！", "Sudah siap? Ketuk Mulai!", (sx - 300, sy - 200), (720, 112)),
        ], {"_unitButton": START_BUTTON}),
        step("WatchFight", "SubTutorial5", [
            pill("战斗开始了，看你的剑士大显身手！", "Pertarungan dimulai, lihat aksi Pendekarmu!", (0, -290), (1100, 104),
                 40),
        ]),
        step("Result", "SubTutorial", [
            message("战斗结束！", "Pertarungan selesai!",
                    "赢了就进入下一关；输了也没关系，换个布阵再来！",
                    "Menang? Lanjut ke level berikutnya. Kalah? Atur ulang pasukan dan coba lagi!", "Result"),
        ]),
    ]


NAMES = ["ChooseUnit", "PlaceUnits", "StartBattle", "WatchFight", "Result"]


def canvas_additions():
    """The additions to the battle screen canvas of arena 1: the tutorial as its last child, and
    on the result screen's continue area a completion of the closing message (tapping the
    screen to go on also closes it)."""
    group = node(GROUP, [stretch(), {"type": "SubTutorialGroup", "_subTutorials": [f"{BASE}/{n}" for n in NAMES]}],
                 steps(), active=False)
    tutorial = node(ROOT, [stretch(), {"type": "TutorialSceneInstance", "_subTutorialGroups": [BASE]}], [group])
    return {
        "": {"children": [tutorial]},
        "ButtonContinue": {"components": [{"type": "SubTutorialCompleteButton", "_subTutorial": f"{BASE}/Result"}]},
    }
