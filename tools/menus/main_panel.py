"""The main menu's title and its main button panel.

The title is two halves the menu slides in as it opens: TitleTop (the ribbon with the game's
name) comes down from above and TitleBottom (the subtitle) rises from below. The button panel
(Buttons) pops up once the lower half has arrived: campaign (the level grid), sandbox (the
arena choice), endless (with the best result under its label), the unit encyclopaedia and
the settings. Two small buttons in the top corners open the game's video page and quit.

Every button runs a StartMenu action through its MenuButton; those actions play the click
themselves, so the buttons carry no sound of their own."""

import ui
from widgets import menu_button

GAP = 350  # local Y units the title halves start away from their rest places
ANIMATION_DURATION = 0.25
# The game's own video page, opened by the corner video button.
VIDEO_LINK = "https://ragtag.example/videos"

BUTTON_LABEL_OUTLINE = 3
PRESS_DOWN = 0.75  # how far a main button shrinks while held



def title():
    top = ui.node(
        "TitleTop",
        [ui.rect((1100, 190), (0, -40), (0.5, 1))],
        [
            ui.node("Ribbon",
                    [ui.rect((900, 150), (0, 0)),
                     ui.image("#ff7a2f", radius=40, tint=0.8, outline=[1, 1, 1, 0.7], outline_width=5,
                              shadow=0.35, shadow_offset=(0, -10), softness=16, raycast=False),
                     {"type": "PingPongLoop", "_animationType": "LocalScale", "_valueTo": [0.03, 0.03, 0.03, 0],
                      "_duration": 0.9}]),
            ui.node("Name", [ui.rect((880, 140), (0, 4)),
                             ui.localized("布娃娃大战", "Perang Boneka", 104, "#ffe066", 6)]),
        ],
    )
    bottom = ui.node(
        "TitleBottom",
        [ui.rect((700, 60), (0, -232), (0.5, 1))],
        [ui.node("Subtitle", [ui.stretch(), ui.text("R A G T A G", 40, "#ffffff", 3)])],
    )
    return [top, bottom]


def record_badge():
    """The endless mode's best result, on the right of its button; the menu writes its text."""
    return ui.node(
        "Record",
        [ui.rect((230, 64), (18, 0), (1, 0.5), (0, 0.5)),
         ui.image(ui.GOLD, radius=32, tint=0.75, outline=[1, 1, 1, 0.8], outline_width=3, shadow=0.35,
                  shadow_offset=(0, -5), softness=8, raycast=False)],
        [ui.node("Text", [ui.stretch(4), ui.text("记录 : 1", 32, "#ffffff", 3)])],
    )


def buttons():
    def main(name, y, colour, zh, idn, action, children=None):
        return menu_button(name, ui.rect((460, 96), (0, y)), colour, action, children=children, zh=zh, idn=idn,
                           font=46, radius=30, down=PRESS_DOWN)

    return ui.node(
        "Buttons",
        [ui.rect((500, 600), (0, -90))],
        [
            main("Campaign", 225, "#4cbb3f", "战役", "Kampanye", "GoToLevelSelection"),
            main("Sandbox", 115, "#f0a020", "沙盒", "Kotak Pasir", "GoToSandbox"),
            main("Endless", 5, "#9b59d0", "无尽模式", "Tanpa Akhir", "GoToEndless", [record_badge()]),
            main("Units", -105, "#3b8fe0", "兵种图鉴", "Ensiklopedia Unit", "GoToTutorial"),
            main("Settings", -215, "#5d6d7e", "设置", "Pengaturan", "GoToSettings"),
        ],
    )


def corner_buttons():
    video = menu_button("Video", ui.rect((210, 84), (28, -24), (0, 1)), ui.RED, "OpenTamsel", zh="视频", idn="Video",
                        font=38, radius=24, down=0.85)
    quit_ = menu_button("Quit", ui.rect((170, 84), (-28, -24), (1, 1)), ui.SLATE, "ExitGame", zh="退出", idn="Keluar",
                        font=38, radius=24, down=0.85)
    return [video, quit_]


def version():
    return ui.node("Version", [ui.rect((400, 40), (-24, 16), (1, 0)),
                               {"type": "UiText", "text": "v0.1", "fontSize": 26, "color": [1, 1, 1, 0.8],
                                "alignment": "BottomRight", "shadowColor": [0, 0, 0, 0.4]}])


def panels():
    return title() + [buttons()] + corner_buttons() + [version()]


def fields():
    return {
        "titleTopParent": "Canvas/TitleTop",
        "titleBotParent": "Canvas/TitleBottom",
        "gap": GAP,
        "animationDuration": ANIMATION_DURATION,
        "buttonParent": "Canvas/Buttons",
        "highscoreText": "Canvas/Buttons/Endless/Record/Text",
        "externalLink": VIDEO_LINK,
    }
