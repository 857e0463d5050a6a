"""What the menu's panels share: the button that runs one of the menu controller's actions."""

import ui  # tools/arenas/ui.py, on the path make_menu.py sets


def menu_button(name, rect_comp, colour, action, index=0, children=None, zh=None, idn=None, font=40, radius=26,
                outline_alpha=0.55, down=0.88):
    """A raised, rounded button that runs the StartMenu action `action` (with `index`), with a
    label when `zh` is given; its press feel shrinks it to `down`."""
    return ui.button(name, rect_comp, colour, zh, idn, font, radius, (action, index), children, kind="MenuButton",
                     down=down, outline_alpha=outline_alpha)
