"""The one warm palette every sheet of velmora is painted from.

Pixel art sources name colours from this table; a sheet's BMP colour table is
built from the colours it actually uses, so adding a colour here costs nothing
for sheets that do not use it. Light falls from the top left: each hue has a
highlight (``*_HI``), a body colour and a shade (``*_LO``).
"""

# Pure green is the colour key of every sheet. No other colour may be near it.
KEY = (0, 255, 0)

COLOURS = {
    "key": KEY,
    # outlines and darks
    "outline": (52, 28, 36),  # warm near-black plum: the one-pixel outline of every sprite
    "ink": (30, 18, 24),
    "black": (0, 0, 0),
    "shadow": (92, 56, 64),
    # neutrals
    "white": (255, 255, 255),
    "cream": (255, 246, 222),
    "cream_lo": (236, 214, 180),
    "stone_hi": (214, 204, 196),
    "stone": (168, 156, 150),
    "stone_lo": (118, 106, 104),
    "charcoal": (70, 62, 66),
    # warm hues
    "sun_hi": (255, 240, 140),
    "sun": (255, 210, 64),
    "sun_lo": (222, 160, 30),
    "orange_hi": (255, 186, 96),
    "orange": (244, 132, 40),
    "orange_lo": (196, 86, 26),
    "red_hi": (255, 128, 112),
    "red": (220, 58, 50),
    "red_lo": (150, 30, 36),
    "pink_hi": (255, 208, 214),
    "pink": (246, 150, 168),
    "pink_lo": (202, 96, 124),
    "brown_hi": (214, 150, 96),
    "brown": (164, 100, 58),
    "brown_lo": (108, 62, 38),
    # cool accents, kept warm-leaning
    "leaf_hi": (176, 226, 110),
    "leaf": (110, 184, 64),
    "leaf_lo": (60, 124, 48),
    "teal_hi": (140, 220, 210),
    "teal": (64, 168, 168),
    "teal_lo": (36, 108, 118),
    "sky_hi": (170, 212, 255),
    "sky": (96, 150, 226),
    "sky_lo": (58, 92, 170),
    "plum_hi": (196, 150, 220),
    "plum": (138, 90, 170),
    "plum_lo": (88, 54, 120),
    # the calm warm ground that drifts behind the menu and the play screen
    "peach_hi": (252, 214, 170),
    "peach": (244, 196, 148),
    "peach_lo": (234, 180, 134),
}


def rgb(name):
    """The RGB triple of a named colour."""
    return COLOURS[name]
