"""The desktop icon of velmora at every size a menu asks for.

The icon is the cat of the window icon. Each size is drawn from a pixel grid
made for it and scaled up by a whole factor, so every picture stays as crisp as
the game's own sprites:

- 16: a 16 x 16 face drawn for the smallest menus;
- 32, 64, 128, 256: the 32 x 32 window icon, 1, 2, 4 and 8 times;
- 48: the resting cat of the TileSheet (23 x 23), twice, with a one-pixel margin;
- 192, 512: the window icon 6 and 16 times, for the browser edition's web app
  manifest, which an installable page needs at those sizes.

The pictures are PNG files with the colour key made transparent, written to
assets/icons/velmora-<size>.png; the desktop sizes are installed into the
hicolor theme, and every size goes with the browser edition.
"""

from pathlib import Path

from PIL import Image

from palette import COLOURS, KEY
import tiles_art as art

SIZES = (16, 32, 48, 64, 128, 192, 256, 512)

# The window icon's cat, redrawn for 16 x 16: ears, eyes and muzzle each keep a pixel or two.
SMALL_CAT = [
    "................",
    ".oo..........oo.",
    ".o1o........o3o.",
    ".o1po......op3o.",
    ".o122oooooo223o.",
    "o12222222222223o",
    "o12222222222223o",
    "o122wk2222wk223o",
    "o122kk2222kk223o",
    "o1pp22aqqa22pp3o",
    "o1222aaaaaa2223o",
    ".o122aaooaa223o.",
    ".o1222aaaa2223o.",
    "..oo222bb223oo..",
    "....oooooooo....",
    "................",
]

LEGEND = {**art.BASE_LEGEND, **art.CAT_LEGEND}

# Size: (pixel grid, whole scale factor, margin in output pixels).
SOURCES = {
    16: (SMALL_CAT, 1, 0),
    32: (art.ICON_CAT, 1, 0),
    48: (art.CAT, 2, 1),
    64: (art.ICON_CAT, 2, 0),
    128: (art.ICON_CAT, 4, 0),
    192: (art.ICON_CAT, 6, 0),
    256: (art.ICON_CAT, 8, 0),
    512: (art.ICON_CAT, 16, 0),
}

TRANSPARENT = (0, 0, 0, 0)


def draw_icon(size):
    """The icon of one size: its grid scaled by a whole factor, '.' transparent."""
    rows, scale, margin = SOURCES[size]
    if len(rows) * scale + 2 * margin != size or any(
        len(row) * scale + 2 * margin != size for row in rows
    ):
        raise ValueError(f"icon {size}: the grid does not fill {size} x {size}")
    icon = Image.new("RGBA", (size, size), TRANSPARENT)
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch == ".":
                continue
            colour = COLOURS[LEGEND[ch]]
            if colour == KEY:
                raise ValueError(f"icon {size}: the colour key is no colour of the cat")
            left = margin + x * scale
            top = margin + y * scale
            icon.paste((*colour, 255), (left, top, left + scale, top + scale))
    return icon


def check_icon(icon, size):
    """Raise unless the icon is size x size, fully opaque or fully transparent in every pixel,
    and holds only colours of the palette: no blended edge from a scaler."""
    if icon.size != (size, size):
        raise ValueError(f"icon {size}: drawn {icon.size[0]} x {icon.size[1]}")
    palette = set(COLOURS.values())
    for r, g, b, a in icon.getdata():
        if a == 0:
            continue
        if a != 255 or (r, g, b) not in palette:
            raise ValueError(f"icon {size}: pixel ({r}, {g}, {b}, {a}) is not a palette colour")


def build(assets_dir):
    folder = Path(assets_dir) / "icons"
    folder.mkdir(parents=True, exist_ok=True)
    for size in SIZES:
        icon = draw_icon(size)
        check_icon(icon, size)
        icon.save(folder / f"velmora-{size}.png", optimize=False)
