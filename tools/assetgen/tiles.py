"""The TileSheet and the window icon of velmora.

TileSheet (320 x 256) is cut into 23 x 23 cells: column c at x = 23c, row r at
y = 23r.

- Columns 0 to 6: the seven animals. Row 0 is the animal at rest, rows 1 to 7
  its flip: it turns edge-on about its vertical axis, row 4 being a thin
  sliver that every column shares (the game switches to the other animal
  there), and rows 5 to 7 widen again with the far side now on the left.
  Row 8 is the startled animal, shown just before its row clears.
- Columns 11 and 12: the light and the dark plain block that stand in for
  the animals in Pal Mode, with the same flip frames; row 8 stays blank.
- Row y = 208: explosion frames 0 to 4 (4 blank, 3 and 2 a burst, 1 a ring
  of sparks, 0 the last scattered sparks).
- Cells (7, 0) and (8, 0): the light checker pair under the playfield;
  (7, 1) and (8, 1): the dark checker pair of the frame cells.
- (161, 46): the 3-pixel trim around the whole grid, 29 x 29 around an
  empty cell.
- x = 207: the path outline, 27 x 27 pieces, each a bar along one side of
  a cell: four yellow ones, then four black ones for the translucent shadow.

Everything else is colour key. The window icon is one 32 x 32 animal face.
"""

import math
from pathlib import Path

from common import new_sheet, save_bmp8
from palette import COLOURS, KEY
import colour_check
import tiles_art as art

CELL = 23
SHEET_SIZE = (320, 256)
ICON_SIZE = (32, 32)

# The column and row every cell picture is centred on.
MIDDLE = CELL // 2

ANIMALS = [
    ("cat", art.CAT, art.CAT_STARTLED, art.CAT_LEGEND),
    ("dog", art.DOG, art.DOG_STARTLED, art.DOG_LEGEND),
    ("frog", art.FROG, art.FROG_STARTLED, art.FROG_LEGEND),
    ("pig", art.PIG, art.PIG_STARTLED, art.PIG_LEGEND),
    ("panda", art.PANDA, art.PANDA_STARTLED, art.PANDA_LEGEND),
    ("chick", art.CHICK, art.CHICK_STARTLED, art.CHICK_LEGEND),
    ("rabbit", art.RABBIT, art.RABBIT_STARTLED, art.RABBIT_LEGEND),
]

PAL_COLUMNS = (11, 12)
EXPLOSION_Y = 208
LIGHT_TILES = ((161, 0), (184, 0))
DARK_TILES = ((161, 23), (184, 23))
TRIM = (161, 46)
PATH_X = 207
PATH_PIECE = 27
PATH_SIDES = ("top", "right", "bottom", "left")


# ---------------------------------------------------------------- sprites
#
# A sprite is a list of rows of colour names, None where transparent.


def blank_sprite(size=CELL):
    return [[None] * size for _ in range(size)]


def sprite_from_grid(rows, legend):
    """Turn a text pixel grid of one cell into a sprite."""
    names = {**art.BASE_LEGEND, **legend}
    if len(rows) != CELL or any(len(r) != CELL for r in rows):
        raise ValueError("a cell picture must be 23 x 23")
    return [[None if ch == "." else names[ch] for ch in row] for row in rows]


def side_neighbours(x, y):
    return ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1))


def inside_cell(x, y):
    return 0 <= x < CELL and 0 <= y < CELL


def interior(sprite):
    """The sprite without its outer outline: the pixels that touch nothing transparent."""

    def on_rim(x, y):
        return any(
            not inside_cell(nx, ny) or sprite[ny][nx] is None for nx, ny in side_neighbours(x, y)
        )

    return [
        [None if name is None or on_rim(x, y) else name for x, name in enumerate(row)]
        for y, row in enumerate(sprite)
    ]


def outlined(sprite):
    """The sprite with a fresh one-pixel outline on every side of it (corners stay open)."""

    def touches(x, y):
        return any(
            inside_cell(nx, ny) and sprite[ny][nx] is not None for nx, ny in side_neighbours(x, y)
        )

    def pixel(x, y, name):
        if name is not None:
            return name
        return "outline" if touches(x, y) else None

    return [[pixel(x, y, name) for x, name in enumerate(row)] for y, row in enumerate(sprite)]


def paint_sprite(image, x, y, sprite):
    for dy, row in enumerate(sprite):
        for dx, name in enumerate(row):
            if name is not None:
                image.putpixel((x + dx, y + dy), COLOURS[name])


def paint_text(image, x, y, rows, legend):
    """Paint a text pixel grid; '.' leaves the image as it is."""
    for dy, row in enumerate(rows):
        for dx, ch in enumerate(row):
            if ch != ".":
                image.putpixel((x + dx, y + dy), COLOURS[legend[ch]])


# ---------------------------------------------------------------- flips
#
# A picture at rest is 19 pixels wide inside its outline. Turning, it keeps
# its middle column and narrows to the cosine of its angle, in eighths of a
# half turn; its far side darkens and looks a little shorter. Rows 5 to 7
# repeat rows 3 to 1 with the far side on the left: the other animal comes
# round from behind.

REST_INTERIOR = 19
TURN_INTERIOR = {1: 17, 2: 13, 3: 7}  # about 19 x cos(22.5, 45, 67.5 degrees)
TURN_FORESHORTEN = {1: 0.1, 2: 0.16, 3: 0.2}  # how much shorter the far edge looks

# One step darker for every colour a sprite uses.
DARKER = {
    "outline": "outline",
    "ink": "ink",
    "shadow": "outline",
    "white": "stone_hi",
    "cream": "cream_lo",
    "cream_lo": "stone",
    "stone_hi": "stone",
    "stone": "stone_lo",
    "stone_lo": "charcoal",
    "charcoal": "ink",
    "sun_hi": "sun",
    "sun": "sun_lo",
    "sun_lo": "orange_lo",
    "orange_hi": "orange",
    "orange": "orange_lo",
    "orange_lo": "brown_lo",
    "red": "red_lo",
    "red_lo": "shadow",
    "pink_hi": "pink",
    "pink": "pink_lo",
    "pink_lo": "shadow",
    "brown_hi": "brown",
    "brown": "brown_lo",
    "brown_lo": "shadow",
    "leaf_hi": "leaf",
    "leaf": "leaf_lo",
    "leaf_lo": "charcoal",
    "sky_hi": "sky",
    "sky": "sky_lo",
    "sky_lo": "plum_lo",
    "plum_hi": "plum",
    "plum": "plum_lo",
    "plum_lo": "ink",
}


def far_reach(x, width, far_right):
    """How far column x lies towards the far side: 0 at the middle, 1 at the far edge."""
    reach = (x - MIDDLE) / max(width // 2, 1)
    return reach if far_right else -reach


def squeeze(sprite, width):
    """The interior of a sprite scaled horizontally about the middle column to width pixels.

    Each output column takes the source column under its centre, so the
    picture stays symmetric and crisp.
    """
    inner = interior(sprite)
    scale = width / REST_INTERIOR
    out = blank_sprite()
    half = width // 2
    for x in range(MIDDLE - half, MIDDLE + half + 1):
        source = MIDDLE + round((x - MIDDLE) / scale)
        for y in range(CELL):
            out[y][x] = inner[y][source]
    return out


def foreshorten(sprite, width, far_right, amount):
    """Shrink the far side vertically about the middle row, by amount at the far edge."""
    out = blank_sprite()
    for x in range(CELL):
        scale = 1 - amount * max(far_reach(x, width, far_right), 0)
        for y in range(CELL):
            source = MIDDLE + round((y - MIDDLE) / scale)
            if 0 <= source < CELL:
                out[y][x] = sprite[source][x]
    return out


def darken_far_side(sprite, width, far_right, turn):
    """Darken what faces away from the light: the far third at the first turn step,
    the far half at the second, everything at the third with the far part twice."""
    out = [list(row) for row in sprite]
    for y, row in enumerate(out):
        for x, name in enumerate(row):
            if name is None:
                continue
            reach = far_reach(x, width, far_right)
            if turn == 1:
                steps = 1 if reach > 0.45 else 0
            elif turn == 2:
                steps = 1 if reach > 0.05 else 0
            else:
                steps = 2 if reach > 0.2 else 1
            for _ in range(steps):
                name = DARKER[name]
            row[x] = name
    return out


def turned(rest, turn, far_right):
    width = TURN_INTERIOR[turn]
    narrow = foreshorten(squeeze(rest, width), width, far_right, TURN_FORESHORTEN[turn])
    return outlined(darken_far_side(narrow, width, far_right, turn))


def sliver():
    """Row 4 of every column: the picture seen edge-on, the same for all, so the
    game can switch to the other animal there without a jump."""
    out = blank_sprite()
    for y in range(2, CELL - 2):
        out[y][MIDDLE] = "stone_hi" if y < 8 else "stone"
    return outlined(out)


def flip_frames(rest):
    """Rows 0 to 7 of one column, made from its picture at rest."""
    return (
        [rest]
        + [turned(rest, turn, far_right=True) for turn in (1, 2, 3)]
        + [sliver()]
        + [turned(rest, turn, far_right=False) for turn in (3, 2, 1)]
    )


# ------------------------------------------------------------- Pal Mode


def plain_block(body, light, dark, shine):
    """A rounded square filling the cell, bevelled with light from the top left."""
    out = blank_sprite()
    first, last = 2, CELL - 3
    for y in range(first, last + 1):
        for x in range(first, last + 1):
            if x in (first, last) and y in (first, last):
                continue
            lit = x - first <= 1 or y - first <= 1
            shaded = last - x <= 1 or last - y <= 1
            out[y][x] = light if lit and not shaded else dark if shaded and not lit else body
    for x, y in ((5, 5), (6, 5), (5, 6)):
        out[y][x] = shine
    return outlined(out)


PAL_BLOCKS = {
    "palA": plain_block("stone_hi", "white", "stone", "white"),
    "palB": plain_block("charcoal", "stone_lo", "ink", "stone"),
}


# ------------------------------------------------------------ explosion
#
# The game shows frame 4 (blank), then 3, 2, 1 and 0, four frames each: a
# white-hot star, a bigger red-edged burst opening in the middle, a ring of
# sparks flying out, a few last sparks.


def burst(radius, bands, hole):
    """An eight-pointed star, coloured in bands by distance from the middle."""
    out = blank_sprite()
    for y in range(CELL):
        for x in range(CELL):
            dx, dy = x - MIDDLE, y - MIDDLE
            distance = math.hypot(dx, dy)
            reach = radius * (0.62 + 0.38 * abs(math.cos(4 * math.atan2(dy, dx))) ** 3)
            if hole <= distance <= reach:
                out[y][x] = next(name for limit, name in bands if distance / reach <= limit)
    return outlined(out)


def spark_ring(radius):
    """Eight little four-pointed sparks on a circle."""
    out = blank_sprite()
    for i in range(8):
        angle = i * math.pi / 4
        sx = MIDDLE + round(radius * math.cos(angle))
        sy = MIDDLE + round(radius * math.sin(angle))
        for dx, dy in side_neighbours(sx, sy):
            out[dy][dx] = "sun"
        out[sy][sx] = "white"
    return outlined(out)


# (angle in degrees, distance from the middle, colour) of the last sparks.
LAST_SPARKS = (
    (10, 9.5, "sun"),
    (75, 10.0, "orange"),
    (140, 9.0, "sun"),
    (200, 10.0, "orange"),
    (255, 9.5, "sun"),
    (320, 10.0, "orange"),
)


def scattered_sparks():
    out = blank_sprite()
    for degrees, distance, name in LAST_SPARKS:
        angle = math.radians(degrees)
        x = MIDDLE + round(distance * math.cos(angle))
        y = MIDDLE + round(distance * math.sin(angle))
        out[y][x] = name
    return outlined(out)


def explosion_frames():
    """Frames 0 to 4, in sheet order."""
    return [
        scattered_sparks(),
        spark_ring(8.5),
        burst(9.5, [(0.3, "sun_hi"), (0.55, "sun"), (0.8, "orange"), (1.0, "red")], hole=2.2),
        burst(7.5, [(0.45, "white"), (0.7, "sun_hi"), (0.9, "sun"), (1.0, "orange")], hole=0),
        blank_sprite(),
    ]


# ---------------------------------------------------------------- tiles


def bevelled_tile(body, lit, shaded):
    """An opaque square cell tile: a lit top and left edge, a shaded bottom and right."""
    last = CELL - 1

    def pixel(x, y):
        if x == 0 or y == 0:
            return lit
        return shaded if x == last or y == last else body

    return [[pixel(x, y) for x in range(CELL)] for y in range(CELL)]


LIGHT_TILE_ART = (
    bevelled_tile("cream", "white", "cream_lo"),
    bevelled_tile("peach_hi", "cream", "peach"),
)
DARK_TILE_ART = (
    bevelled_tile("brown_lo", "brown", "shadow"),
    bevelled_tile("shadow", "brown_lo", "outline"),
)


# ----------------------------------------------------------------- trim
#
# The grid's border: the corners 3 x 3, and edges that repeat one profile
# (outside in: outline, a lit or shaded rim, the body) once per cell.

TRIM_LEGEND = {"o": "outline", "h": "orange_hi", "m": "orange", "s": "orange_lo"}
TRIM_CORNERS = {
    "tl": [".oo", "ohh", "ohm"],
    "tr": ["oo.", "hmo", "mso"],
    "bl": ["ohm", "oms", ".oo"],
    "br": ["mso", "sso", "oo."],
}
TRIM_TOP = ["o", "h", "m"]
TRIM_BOTTOM = ["m", "s", "o"]
TRIM_LEFT = "ohm"
TRIM_RIGHT = "mso"


def paint_trim(image, x, y):
    """The 3-pixel border around an empty cell, 29 x 29."""
    far = CELL + 3
    paint_text(image, x, y, TRIM_CORNERS["tl"], TRIM_LEGEND)
    paint_text(image, x + far, y, TRIM_CORNERS["tr"], TRIM_LEGEND)
    paint_text(image, x, y + far, TRIM_CORNERS["bl"], TRIM_LEGEND)
    paint_text(image, x + far, y + far, TRIM_CORNERS["br"], TRIM_LEGEND)
    paint_text(image, x + 3, y, [c * CELL for c in TRIM_TOP], TRIM_LEGEND)
    paint_text(image, x + 3, y + far, [c * CELL for c in TRIM_BOTTOM], TRIM_LEGEND)
    paint_text(image, x, y + 3, [TRIM_LEFT] * CELL, TRIM_LEGEND)
    paint_text(image, x + far, y + 3, [TRIM_RIGHT] * CELL, TRIM_LEGEND)


# ----------------------------------------------------------------- path

PATH_EDGE = "outline"
PATH_YELLOW = "sun"


def path_piece(side, shadow):
    """One 27 x 27 path piece: a bar along one side.

    The game draws the yellow piece 2 pixels up and left of the cell, so the
    bar straddles the cell's edge: a dark line outside, then two yellow
    pixels, one each side of the edge. The yellow runs 25 pixels and the
    dark line 23: bars of neighbouring cells overlap into one line, and two
    sides of one cell meet in a rounded corner whichever is drawn last. The
    shadow piece, drawn 3 pixels further down and right at half strength,
    covers the same band but only 23 pixels long, so neighbouring shadows
    meet without overlapping and darkening twice.
    """
    out = blank_sprite(PATH_PIECE)
    last = PATH_PIECE - 1
    for along in range(PATH_PIECE):
        for depth in range(3):
            short = 2 <= along <= last - 2
            if shadow:
                name = "black" if short else None
            elif depth == 0:
                name = PATH_EDGE if short else None
            else:
                name = PATH_YELLOW if 1 <= along <= last - 1 else None
            x, y = {
                "top": (along, depth),
                "bottom": (along, last - depth),
                "left": (depth, along),
                "right": (last - depth, along),
            }[side]
            out[y][x] = name
    return out


# ---------------------------------------------------------------- sheet


def cell_box(column, row):
    """(left, top, right, bottom) of a cell, for cropping."""
    return (CELL * column, CELL * row, CELL * (column + 1), CELL * (row + 1))


def _rects():
    tiles = []
    for column, (name, _, _, _) in enumerate(ANIMALS):
        tiles += [(f"{name}{row}", CELL * column, CELL * row, CELL, CELL) for row in range(9)]
    for name, column in zip(PAL_BLOCKS, PAL_COLUMNS):
        tiles += [(f"{name}{row}", CELL * column, CELL * row, CELL, CELL) for row in range(9)]
    tiles += [(f"explo{k}", CELL * k, EXPLOSION_Y, CELL, CELL) for k in range(5)]
    tiles += [(f"bg{s}", x, y, CELL, CELL) for s, (x, y) in zip("AB", LIGHT_TILES)]
    tiles += [(f"frame{s}", x, y, CELL, CELL) for s, (x, y) in zip("AB", DARK_TILES)]
    tx, ty = TRIM
    far = CELL + 3
    tiles += [
        ("trim_tl", tx, ty, 3, 3),
        ("trim_tr", tx + far, ty, 3, 3),
        ("trim_bl", tx, ty + far, 3, 3),
        ("trim_br", tx + far, ty + far, 3, 3),
        ("trim_top", tx + 3, ty, CELL, 3),
        ("trim_bottom", tx + 3, ty + far, CELL, 3),
        ("trim_left", tx, ty + 3, 3, CELL),
        ("trim_right", tx + far, ty + 3, 3, CELL),
        ("trim_inside", tx + 3, ty + 3, CELL, CELL),
    ]
    for i, side in enumerate(PATH_SIDES):
        tiles.append((f"path_y_{side}", PATH_X, PATH_PIECE * i, PATH_PIECE, PATH_PIECE))
    for i, side in enumerate(PATH_SIDES):
        tiles.append((f"path_k_{side}", PATH_X, PATH_PIECE * (4 + i), PATH_PIECE, PATH_PIECE))
    return {"tiles": tiles, "icon": [("icon", 0, 0, *ICON_SIZE)]}


RECTS = _rects()

# Pictures that must stay all colour key.
BLANK = {"palA8", "palB8", "explo4", "trim_inside"}
OPAQUE = {"bgA", "bgB", "frameA", "frameB"}


def draw_tiles():
    sheet = new_sheet(*SHEET_SIZE)
    for column, (_, rest, startled, legend) in enumerate(ANIMALS):
        frames = flip_frames(sprite_from_grid(rest, legend)) + [sprite_from_grid(startled, legend)]
        for row, frame in enumerate(frames):
            paint_sprite(sheet, CELL * column, CELL * row, frame)
    for block, column in zip(PAL_BLOCKS.values(), PAL_COLUMNS):
        for row, frame in enumerate(flip_frames(block)):
            paint_sprite(sheet, CELL * column, CELL * row, frame)
    for k, frame in enumerate(explosion_frames()):
        paint_sprite(sheet, CELL * k, EXPLOSION_Y, frame)
    for (x, y), tile in zip(LIGHT_TILES + DARK_TILES, LIGHT_TILE_ART + DARK_TILE_ART):
        paint_sprite(sheet, x, y, tile)
    paint_trim(sheet, *TRIM)
    for i, side in enumerate(PATH_SIDES):
        paint_sprite(sheet, PATH_X, PATH_PIECE * i, path_piece(side, shadow=False))
        paint_sprite(sheet, PATH_X, PATH_PIECE * (4 + i), path_piece(side, shadow=True))
    return sheet


def draw_icon():
    icon = new_sheet(*ICON_SIZE)
    paint_text(icon, 0, 0, art.ICON_CAT, {**art.BASE_LEGEND, **art.CAT_LEGEND})
    return icon


# --------------------------------------------------------------- checks


def check_sheet(image, rects, label, blank=frozenset(), opaque=frozenset()):
    """Raise unless every picture lies on the sheet and holds pixels (or none, if
    blank; no key, if opaque), nothing lies outside the pictures, no colour is
    near the key and the colours fit an 8-bit table."""
    width, height = image.size
    pixels = image.load()
    covered = set()
    for name, x, y, w, h in rects:
        if x < 0 or y < 0 or x + w > width or y + h > height:
            raise ValueError(f"{label}: {name} lies outside the {width} x {height} sheet")
        area = [(x + dx, y + dy) for dy in range(h) for dx in range(w)]
        covered.update(area)
        keyed = sum(pixels[p] == KEY for p in area)
        if name in blank and keyed < len(area):
            raise ValueError(f"{label}: {name} should be blank")
        if name not in blank and keyed == len(area):
            raise ValueError(f"{label}: {name} is empty")
        if name in opaque and keyed:
            raise ValueError(f"{label}: {name} must be opaque")
    for y in range(height):
        for x in range(width):
            if (x, y) not in covered and pixels[x, y] != KEY:
                raise ValueError(f"{label}: stray pixel at ({x}, {y}) outside every picture")
    colours = {c for _, c in image.getcolors(maxcolors=width * height)}
    if len(colours) > 256:
        raise ValueError(f"{label}: {len(colours)} colours do not fit an 8-bit table")
    for colour in colours - {KEY}:
        if math.dist(colour, KEY) < 100:
            raise ValueError(f"{label}: colour {colour} is too close to the colour key")


def check_shared_sliver(image):
    """Raise unless row 4 is the same picture in every animal and block column."""
    columns = list(range(len(ANIMALS))) + list(PAL_COLUMNS)
    first = image.crop(cell_box(columns[0], 4)).tobytes()
    for column in columns[1:]:
        if image.crop(cell_box(column, 4)).tobytes() != first:
            raise ValueError(f"tiles: row 4 of column {column} differs from column {columns[0]}")


def build(assets_dir):
    sheets = Path(assets_dir) / "sheets"
    tiles = draw_tiles()
    check_sheet(tiles, RECTS["tiles"], "tiles", blank=BLANK, opaque=OPAQUE)
    check_shared_sliver(tiles)
    colour_check.check_animals(
        tiles, [a[0] for a in ANIMALS], [cell_box(c, 0) for c in range(len(ANIMALS))]
    )
    # The arrows are ink in a white rim (ui_art.draw_arrow), drawn opaque over the path.
    pictures = {name: colour_check.sprite_pixels(tiles, cell_box(c, 0)) for c, (name, *_) in enumerate(ANIMALS)}
    for name, column in zip(PAL_BLOCKS, PAL_COLUMNS):
        pictures[name] = colour_check.sprite_pixels(tiles, cell_box(column, 0))
    colour_check.check_path_markers([COLOURS["ink"], COLOURS["white"]], pictures)
    icon = draw_icon()
    check_sheet(icon, RECTS["icon"], "icon")
    save_bmp8(tiles, sheets / "tiles.bmp")
    save_bmp8(icon, sheets / "icon.bmp")
