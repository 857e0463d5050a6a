"""The settings panel of the main menu: picture quality, music and effects switches, language
and camera sensitivity, and the way back to the main buttons.

The panel is authored at scale 0 (hidden); the menu's GoToSettings opens it. The controller
tints the quality button in use with its disabledButtonColor (the others white), shows the
"off" mark of a sound switch while that sound is off, and gives the selected language button
languageOnColor. Each language button names its language as that language writes it."""

import ui
from widgets import menu_button

ROOT = "Canvas/Settings"
SIZE = (1240, 900)

# Rows of controls: their centres, in canvas units down from the top edge of the panel.
TITLE_Y = -92
QUALITY_Y = -230
SOUND_Y = -360
LANGUAGE_Y = -490
SENSITIVITY_Y = -620
LABEL_X = 70  # the row captions, from the left edge
CONTROLS_X = 370  # where the controls of a row begin

QUALITIES = [("Low", "低", "Rendah"), ("Medium", "中", "Sedang"), ("High", "高", "Tinggi")]
# The language buttons, in the order of the game's language values (0, 1, 2).
LANGUAGES = [("Chinese", "中文", 170), ("Indonesian", "Bahasa Indonesia", 380), ("English", "English", 210)]
LANGUAGE_GAP = 18
SWITCHES = [("Music", "MuteBGM", "音乐", "Musik"), ("Sound", "MuteSFX", "音效", "Efek")]


def at(size, x, y):
    """A rect `size` whose left edge is x in from the panel's left and whose centre is y down."""
    return ui.rect(size, (x, y), (0, 1), (0, 0.5))


def in_row(size, x):
    """A rect `size` inside a row, its left edge x in from the row's left."""
    return ui.rect(size, (x, 0), (0, 0.5), (0, 0.5))



def caption(name, zh, idn, y):
    return ui.node(name, [at((280, 90), LABEL_X, y), ui.localized(zh, idn, 44, ui.GOLD_TEXT, 4, "Left")])


def quality_row():
    buttons = []
    for i, (name, zh, idn) in enumerate(QUALITIES):
        # White as authored: the controller tints the one in use grey, so the text is dark.
        buttons.append(menu_button(name, in_row((240, 100), i * 262), "#ffffff", "ChangeQuality", i,
                                   [ui.label(zh, idn, 44, ui.INK, outline=0)]))
    return ui.node("Quality", [at((800, 100), CONTROLS_X, QUALITY_Y)], buttons)


def switch(name, action, zh, idn, x):
    """A sound switch: its caption, a green "on" lamp and, over the lamp, the red "off" mark the
    controller shows while that sound is off."""
    def lamp(lamp_name, colour, lamp_zh, lamp_idn, active=True):
        extra = {} if active else {"active": False}
        return ui.node(
            lamp_name,
            [ui.rect((150, 72), (-14, 0), (1, 0.5)),
             ui.image(colour, radius=36, tint=0.75, outline=ui.rgba("#ffffff", 0.8), outline_width=3, shadow=0.3,
                      shadow_offset=(0, -3), softness=6, raycast=False)],
            [ui.node("Text", [ui.stretch(4), ui.localized(lamp_zh, lamp_idn, 34, "#ffffff", 3)])],
            **extra,
        )

    return menu_button(
        name, in_row((390, 100), x), ui.BLUE, action,
        children=[
            ui.node("Label", [ui.rect((210, 90), (24, 0), (0, 0.5)), ui.localized(zh, idn, 44, "#ffffff", 3, "Left")]),
            lamp("On", ui.GREEN, "开", "Nyala"),
            lamp("Off", ui.RED, "关", "Mati", active=False),
        ],
    )


def sound_row():
    return ui.node("Sounds", [at((800, 100), CONTROLS_X, SOUND_Y)],
                   [switch(name, action, zh, idn, i * 410) for i, (name, action, zh, idn) in enumerate(SWITCHES)])


def language_row():
    buttons = []
    x = 0
    for i, (name, text, width) in enumerate(LANGUAGES):
        buttons.append(menu_button(name, in_row((width, 100), x), ui.SLATE, "ChangeLanguage", i,
                                   [ui.node("Label", [ui.stretch(6), ui.text(text, 38, "#ffffff", 3)])]))
        x += width + LANGUAGE_GAP
    return ui.node("Language", [at((x - LANGUAGE_GAP, 100), CONTROLS_X, LANGUAGE_Y)], buttons)


def sensitivity_row():
    path = ROOT + "/Sensitivity"
    return ui.node(
        "Sensitivity",
        [at((760, 44), CONTROLS_X + 10, SENSITIVITY_Y),
         ui.image("#0d1322", 0.85, radius=22, tint=1.0, outline=ui.rgba("#ffffff", 0.45), shadow=0.3),
         {"type": "UiSlider", "value": 0.5, "fillBar": path + "/Fill", "handleKnob": path + "/Knob"}],
        [
            ui.node("Fill", [ui.rect((0, -12), (0, 0), (0, 0), (0.5, 0.5), (0.5, 1)),
                             ui.image(ui.GOLD, radius=16, tint=0.75, shadow=0, raycast=False)]),
            ui.node("Knob", [ui.rect((72, 72), (0, 0), (0.5, 0.5)),
                             ui.image("#ffffff", radius=36, tint=0.8, outline=ui.rgba(ui.INK, 0.35), outline_width=4,
                                      shadow=0.35, shadow_offset=(0, -5), softness=8, raycast=False)]),
        ],
    )


def panels():
    return [ui.popup_panel("Settings", SIZE, [
        ui.node("Title", [ui.rect((700, 110), (0, TITLE_Y), (0.5, 1), (0.5, 0.5)),
                          ui.localized("设置", "Pengaturan", 72, "#ffffff", 5)]),
        caption("QualityCaption", "画质", "Grafis", QUALITY_Y),
        quality_row(),
        caption("SoundCaption", "声音", "Audio", SOUND_Y),
        sound_row(),
        caption("LanguageCaption", "语言", "Bahasa", LANGUAGE_Y),
        language_row(),
        caption("SensitivityCaption", "灵敏度", "Sensitivitas", SENSITIVITY_Y),
        sensitivity_row(),
        menu_button("Back", ui.rect((320, 104), (0, 54), (0.5, 0)), ui.BLUE, "GoToButtonsSettings",
                    children=[ui.label("返回", "Kembali", 44)]),
    ])]


def fields():
    return {
        "SettingsPanel": ROOT,
        "checkedBGM": ROOT + "/Sounds/Music/Off",
        "checkedSFX": ROOT + "/Sounds/Sound/Off",
        "potatoImg": ROOT + "/Quality/Low",
        "mediumImg": ROOT + "/Quality/Medium",
        "highImg": ROOT + "/Quality/High",
        "potatoQuality": 0,
        "mediumQuality": 1,
        "highQuality": 2,
        "disabledButtonColor": [200 / 255, 200 / 255, 200 / 255, 1.0],
        "engBtn": ROOT + "/Language/Chinese",
        "indoBtn": ROOT + "/Language/Indonesian",
        "englishBtn": ROOT + "/Language/English",
        "languageOnColor": ui.FACTION_ON,
        "languageOffColor": ui.FACTION_OFF,
        "sensitivitySlider": ROOT + "/Sensitivity",
    }
