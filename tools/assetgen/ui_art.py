"""velmora's interface sheets: glyphs, buttons, play-screen pieces, panel, menu art.

build() paints the FontSheet, ButtonSheet, UiSheet, BigDigitSheet, PanelSheet and
BackdropSheet from the fonts of ui_fonts and the shapes of ui_draw, checks them
and writes them as 8-bit BMPs. RECTS names every picture on every sheet.
"""

from pathlib import Path

import numpy as np
from PIL import Image

import ui_draw as d
import ui_fonts as f
from common import save_bmp8
from palette import COLOURS, KEY

BUTTON_LABELS = ["FLIP", "CANCEL", "QUIT", "PLAY", "LEVELS", "CLEAR", "SAVE", "SOLVE", "REPLAY"]
SMALL_BUTTON_LABELS = ["CUT", "PASTE", "CLEAR"]

RECTS = {
    "font": (
        [(f"glyph_{chr(48 + k)}", 8 * k, 0, 8, 11) for k in range(43)]
        + [(f"glyph_{chr(48 + k)}_hi", 8 * k, 11, 8, 11) for k in range(43)]
    ),
    "buttons": (
        [(f"{label.lower()}", 0, 21 * k, 45, 21) for k, label in enumerate(BUTTON_LABELS)]
        + [(f"{label.lower()}_hi", 45, 21 * k, 45, 21) for k, label in enumerate(BUTTON_LABELS)]
        + [(f"{label.lower()}_small", 0, 21 * (9 + k), 45, 11) for k, label in enumerate(SMALL_BUTTON_LABELS)]
        + [(f"{label.lower()}_small_hi", 45, 21 * (9 + k), 45, 11) for k, label in enumerate(SMALL_BUTTON_LABELS)]
    ),
    "ui": [
        ("bar_left", 150, 0, 100, 67),
        ("bar_middle", 154, 0, 100, 67),
        ("bar_right", 156, 0, 100, 67),
        ("tray", 0, 42, 57, 45),
        ("open", 96, 32, 20, 10),
        ("solved", 96, 42, 20, 10),
        ("vacant", 96, 52, 20, 10),
        ("locked", 96, 62, 20, 10),
        ("arrow_left", 96, 72, 10, 10),
        ("arrow_right", 106, 72, 10, 10),
        ("arrow_up", 96, 82, 10, 10),
        ("arrow_down", 106, 82, 10, 10),
        ("code_to_level", 135, 108, 25, 18),
        ("level_to_code", 160, 108, 25, 18),
        ("complete", 0, 129, 176, 31),
        ("failed", 0, 160, 107, 31),
        ("ready", 0, 191, 84, 26),
        ("level", 0, 217, 88, 32),
        ("or_plate", 114, 209, 142, 47),
        ("mute_mark", 0, 0, 12, 10),
        ("slow_mark", 12, 0, 12, 10),
        ("refusal_across", 24, 0, 32, 3),
        ("refusal_down", 56, 0, 3, 32),
    ]
    + [(f"button_digit_{n}", 60 + 4 * n, 0, 4, 6) for n in range(10)]
    + [(f"button_digit_{n}_hi", 60 + 4 * n, 6, 4, 6) for n in range(10)],
    "bigdigits": [(f"digit_{n}", 24 * n, 0, 24, 32) for n in range(10)],
    "panel": [
        ("body", 0, 0, 225, 147),
        ("game_tab", 0, 147, 45, 18),
        ("game_tab_off", 45, 147, 45, 16),
        ("custom_tab", 0, 169, 45, 18),
        ("custom_tab_off", 45, 169, 45, 16),
        ("close", 0, 191, 15, 18),
        ("code_box", 90, 148, 102, 53),
    ],
    "backdrop": [
        ("logo", 0, 0, 246, 89),
        ("tile", 0, 89, 32, 32),
        ("pal_off", 32, 89, 49, 10),
        ("pal_on", 32, 100, 49, 10),
        ("puzzle_hi", 0, 121, 136, 33),
        ("puzzle", 0, 154, 136, 33),
        ("design_hi", 0, 187, 136, 33),
        ("design", 0, 220, 136, 33),
        ("black", 156, 250, 100, 100),
        ("credit", 0, 322, 154, 29),
    ],
}


def text_mask(font, text, gap=1, space=3):
    """One line of text from a grid font: glyphs side by side, gap columns apart."""
    height = len(next(iter(font.values())))
    parts = []
    for i, ch in enumerate(text):
        if i:
            parts.append(np.zeros((height, gap), bool))
        if ch == " ":
            parts.append(np.zeros((height, space), bool))
        else:
            parts.append(d.grid_mask(font[ch]))
    return np.concatenate(parts, axis=1)


# ---------------------------------------------------------------- glyphs


def glyph_fill(ch):
    """The fill of one glyph cell (8 x 11); ':' is the caret bar on the bottom rows, short
    enough that behind the tenth digit of a line it stays inside the code box's well."""
    cell = d.blank(8, 11)
    if ch == ":":
        cell[9, 1:5] = True
    else:
        shape = d.grid_mask(f.GLYPH_FONT[ch])
        cell[1:9, 1 : 1 + shape.shape[1]] = shape
    return cell


def draw_font():
    canvas = d.new_canvas(344, 22)
    for k in range(43):
        ch = chr(48 + k)
        fill = glyph_fill(ch)
        edge = d.ring(fill)
        for row, (light, body) in enumerate((("sun_hi", "sun"), ("white", "cream"))):
            x, y = 8 * k, 11 * row
            d.paint(canvas, edge, "red_lo", x, y)
            if ch == ":":
                d.paint(canvas, fill, "red" if row == 0 else "white", x, y)
                continue
            d.paint(canvas, d.rows_between(fill, 0, 6), light, x, y)
            d.paint(canvas, d.rows_between(fill, 6, 11), body, x, y)
    return canvas


# ---------------------------------------------------------------- buttons

BUTTON_STYLES = {
    # face top, face, base, rim (inside the outline), label, label shadow
    "normal": ("leaf_hi", "leaf", "leaf_lo", None, "cream", "leaf_lo"),
    "highlighted": ("sun_hi", "leaf_hi", "leaf", "sun", "white", "outline"),
}


def draw_button(canvas, x, y, w, h, label, font, style):
    """A rounded green key: outline, lit face over a darker base, the label centred on the face."""
    top, face, base, rim, ink, shadow = BUTTON_STYLES[style]
    radius = 4 if h > 12 else 3
    base_rows = 3 if h > 12 else 2
    shape = d.rounded_rect(w, h, radius)
    inner = d.erode(shape)
    d.paint(canvas, shape, "outline", x, y)
    base_mask = d.rows_between(inner, h - 1 - base_rows, h)
    face_mask = inner & ~base_mask
    d.paint(canvas, base_mask, base, x, y)
    d.paint(canvas, face_mask, face, x, y)
    d.paint(canvas, d.rows_between(face_mask, 0, 3 if h > 12 else 2), top, x, y)
    if rim:
        d.paint(canvas, inner & ~d.erode(inner, 1, True), rim, x, y)
    else:
        d.paint(canvas, d.lit_edge(face_mask), top, x, y)
    text = text_mask(font, label)
    th, tw = text.shape
    face_h = h - 2 - base_rows
    tx = x + (w - tw) // 2
    ty = y + 1 + (face_h - th) // 2
    if style == "highlighted":
        # Dark ink on the glow, big and small buttons alike: the small font's one-pixel
        # strokes would blur under a shadow.
        ink = "outline"
    elif h > 12:
        d.paint(canvas, d.shift(d.pad(text, 0, 0, 1, 1), 1, 1), shadow, tx, ty)
    d.paint(canvas, text, ink, tx, ty)


# Solve sits under the Levels button, where the open level panel covers all but its
# right end: drawn narrower, the button ends where the panel does.
BUTTON_WIDTHS = {"SOLVE": 36}


def draw_buttons():
    canvas = d.new_canvas(128, 256)
    for k, label in enumerate(BUTTON_LABELS):
        w = BUTTON_WIDTHS.get(label, 45)
        draw_button(canvas, 0, 21 * k, w, 21, label, f.LABEL_FONT, "normal")
        draw_button(canvas, 45, 21 * k, w, 21, label, f.LABEL_FONT, "highlighted")
    for k, label in enumerate(SMALL_BUTTON_LABELS):
        draw_button(canvas, 0, 21 * (9 + k), 45, 11, label, f.TINY_FONT, "normal")
        draw_button(canvas, 45, 21 * (9 + k), 45, 11, label, f.TINY_FONT, "highlighted")
    return canvas


# ---------------------------------------------------------------- big lettering

# Banner colours: highlight, upper body, lower body, extrusion.
BANNER_COLOURS = {
    "complete": ("white", "sun_hi", "sun", "orange_lo"),
    "failed": ("pink_hi", "red_hi", "red", "plum_lo"),
    "ready": ("cream", "leaf_hi", "leaf", "leaf_lo"),
    "level": ("white", "cream", "sun_hi", "orange_lo"),
    "or": ("sun_hi", "orange_hi", "orange", "red_lo"),
}

DEPTH = 3


def big_fill(text, drop_rows=()):
    """The fill mask of a word in the big font: 2 x 2 blocks, rounded corners.

    drop_rows removes rows of the 12-row glyph grid, which makes a shorter variant
    of the same letters.
    """
    units = text_mask(f.BIG_FONT, text, gap=1, space=4)
    keep = [r for r in range(units.shape[0]) if r not in drop_rows]
    return d.chamfer(d.scale(units[keep], 2))


def lettering(fill, colours):
    """Paint layers for bold lettering: banded fill, shine, extrusion, one outline.

    fill is placed one pixel in from the top-left; the result is
    (width, height, layers) with the extrusion and outline included.
    """
    light, upper, lower, depth_colour = colours
    fill = d.pad(fill, 1, 1, 1 + DEPTH, 1 + DEPTH)
    extrusion = d.blank(fill.shape[1], fill.shape[0])
    for k in range(1, DEPTH + 1):
        extrusion |= d.shift(fill, k // 2, k)
    extrusion &= ~fill
    whole = fill | extrusion
    layers = [(d.ring(whole), "outline"), (extrusion, depth_colour)]
    layers += d.vertical_bands(fill, [(0.45, upper), (1.0, lower)])
    layers.append((d.lit_edge(fill) & d.rows_between(fill, 0, fill.shape[0] // 2 + 1), light))
    return fill.shape[1], fill.shape[0], layers


def paint_lettering(canvas, fill, colours, x, y, w, h, align="centre"):
    """Paint lettering inside the box (x, y, w, h): centred, or against its right edge."""
    lw, lh, layers = lettering(fill, colours)
    if lw > w or lh > h:
        raise ValueError(f"lettering {lw}x{lh} does not fit {w}x{h}")
    ox = x + (w - lw) // 2 if align == "centre" else x + w - lw
    oy = y + (h - lh) // 2
    d.paint_layers(canvas, layers, ox, oy)
    return ox, oy


# ---------------------------------------------------------------- play-screen pieces

# The top bar is one 106-pixel strip at x 150..255 that the game cuts three ways
# and repeats with a 48-pixel step; its pattern therefore repeats every 4 pixels
# across, so every cut joins seamlessly. Each row is one colour or four colours
# by column mod 4.
STITCH = [("orange_lo", "orange_lo", "orange", "orange"), ("orange", "orange", "orange_hi", "orange_hi")]
TOP_BAR_ROWS = (
    ["sun", "orange_hi", "orange_hi", "orange"]
    + STITCH
    + ["orange"] * 49
    + STITCH
    + ["orange"] * 2
    + ["orange_lo"] * 4
    + ["red_lo"] * 3
    + ["outline"]
)


def draw_top_bar(canvas, x0=150, width=106):
    if len(TOP_BAR_ROWS) != 67:
        raise ValueError(f"the top bar needs 67 rows, not {len(TOP_BAR_ROWS)}")
    for y, row in enumerate(TOP_BAR_ROWS):
        for x in range(x0, x0 + width):
            colour = row if isinstance(row, str) else row[x % 4]
            canvas[y, x] = COLOURS[colour]


def draw_tray(canvas, x, y, w=57, h=45):
    """The board behind the buttons on the right; its top hides under the bar."""
    shape = d.rounded_rect(w + 8, h + 8, 6)[8:, :w]
    inner = d.erode(np.pad(shape, ((1, 0), (0, 1)), mode="edge"))[1:, :-1]
    d.paint(canvas, shape, "outline", x, y)
    d.paint(canvas, inner, "brown", x, y)
    d.paint(canvas, d.lit_edge(inner), "brown_hi", x, y)
    d.paint(canvas, d.bottom_edge(inner), "brown_lo", x, y)


LEVEL_BUTTON_STYLES = {
    # rim, top row, face, bottom row
    "open": ("sun", "orange_hi", "orange", "orange_lo"),
    "solved": ("leaf_hi", "leaf_hi", "leaf", "leaf_lo"),
    "vacant": ("outline", "cream", "cream_lo", "stone_hi"),
    "locked": ("outline", "cream", "cream_lo", "stone_hi"),
}

PADLOCK = [
    ".sss.",
    "s...s",
    "s...s",
    "ggggg",
    "ggkgg",
    "ggggg",
]


def draw_level_button(canvas, x, y, state):
    """A level button; the two that carry a number wear their state's colour on the rim
    too, where the digits never reach, so the state shows under any two-digit number."""
    rim, top, face, bottom = LEVEL_BUTTON_STYLES[state]
    shape = d.rounded_rect(20, 10, 2)
    inner = d.erode(shape)
    d.paint(canvas, shape, rim, x, y)
    d.paint(canvas, inner, face, x, y)
    d.paint(canvas, d.top_edge(inner), top, x, y)
    d.paint(canvas, d.bottom_edge(inner), bottom, x, y)
    if state == "locked":
        for dy, row in enumerate(PADLOCK):
            for dx, ch in enumerate(row):
                colour = {"s": "stone_lo", "g": "brown_hi", "k": "brown_lo"}.get(ch)
                if colour:
                    canvas[y + 2 + dy, x + 8 + dx] = COLOURS[colour]


# Arrow pointing right, 8 x 8 inside its outline.
ARROW = [
    "...##...",
    "...###..",
    "#######.",
    "########",
    "########",
    "#######.",
    "...###..",
    "...##...",
]


def draw_arrow(canvas, x, y, direction):
    """A small dark arrow in a white rim: the path shows them opaque, where they must read
    over the light cells, every animal and Pal Mode's blocks alike (tiles.py holds them to
    3:1 at least); the editor's frame-size controls use them too."""
    fill = d.pad(d.grid_mask(ARROW), 1, 1, 1, 1)
    fill = {"right": fill, "left": fill[:, ::-1], "down": fill.T, "up": fill.T[::-1]}[direction]
    d.paint(canvas, d.ring(fill), "white", x, y)
    d.paint(canvas, fill, "ink", x, y)
    d.paint(canvas, d.lit_edge(fill), "charcoal", x, y)


def draw_big_arrow(canvas, x, y, direction):
    """The editor's 25 x 18 arrows: a broad green arrow pointing down or up."""
    fill = d.polygon(25, 18, [(8, 1), (17, 1), (17, 8), (24, 8), (12.5, 17), (1, 8), (8, 8)])
    if direction == "up":
        fill = fill[::-1]
    fill = d.chamfer(fill)
    d.paint(canvas, d.ring(fill), "outline", x, y)
    d.paint(canvas, fill, "leaf", x, y)
    d.paint(canvas, d.lit_edge(fill), "leaf_hi", x, y)
    d.paint(canvas, d.shade_edge(fill) & ~d.lit_edge(fill), "leaf_lo", x, y)


STAR = [
    "......#......",
    "......#......",
    ".....###.....",
    ".....###.....",
    "#############",
    ".###########.",
    "..#########..",
    "...#######...",
    "...#######...",
    "..####.####..",
    "..###...###..",
    ".##.......##.",
    ".#.........#.",
]


def draw_star(canvas, x, y):
    """A golden five-pointed star that flanks the Complete banner."""
    star = d.pad(d.grid_mask(STAR), 1, 1, 1, 1)
    d.paint(canvas, d.ring(star), "outline", x, y)
    d.paint(canvas, star, "sun", x, y)
    d.paint(canvas, d.rows_between(star, 0, 7), "sun_hi", x, y)
    d.paint(canvas, d.shade_edge(star) & d.rows_between(star, 7, 15), "sun_lo", x, y)
    d.paint(canvas, d.lit_edge(star) & d.rows_between(star, 0, 7), "white", x, y)


# Banner plates: rim light, body, shade. Dark, so the light lettering reads over any board.
BANNER_PLATES = {
    "complete": ("leaf", "leaf_lo", "charcoal"),
    "failed": ("stone_lo", "charcoal", "ink"),
}


def draw_banner_plate(canvas, x, y, w, h, colours):
    """A dark rounded plate filling the banner's rectangle, behind its lettering."""
    light, body, shade = colours
    shape = d.rounded_rect(w, h, 6)
    inner = d.erode(shape)
    d.paint(canvas, shape, "outline", x, y)
    d.paint(canvas, inner, body, x, y)
    d.paint(canvas, d.lit_edge(inner), light, x, y)
    d.paint(canvas, d.shade_edge(inner) & ~d.lit_edge(inner), shade, x, y)


def draw_or_plate(canvas, x, y, w=142, h=47):
    """A pale plate with OR in the middle; the two animals sit left and right of it."""
    shape = d.rounded_rect(w, h, 7)
    inner = d.erode(shape)
    d.paint(canvas, shape, "outline", x, y)
    d.paint(canvas, inner, "cream", x, y)
    d.paint(canvas, d.lit_edge(inner), "white", x, y)
    d.paint(canvas, d.shade_edge(inner) & ~d.lit_edge(inner), "cream_lo", x, y)
    d.paint(canvas, d.rows_between(inner, h - 4, h), "cream_lo", x, y)
    paint_lettering(canvas, big_fill("OR"), BANNER_COLOURS["or"], x + 51, y + 5, 40, 37)


# The marks in the window's top right corner while the sound is muted and while slow motion
# runs: a speaker struck through, and a snail.
SPEAKER = [
    "...#......",
    "..##......",
    "####.#...#",
    "####..#.#.",
    "####...#..",
    "####..#.#.",
    "..##.#...#",
    "...#......",
]
SNAIL = [
    "....###...",
    "...#...#..",
    "..#.##..#.",
    "..#.#.#.#.",
    "#.#..#..#.",
    ".##....#..",
    ".#######..",
    "##########",
]


def draw_mark(canvas, x, y, rows, colour, accent=None, accent_rows=None):
    """A small dark picture in a white rim, read over the top bar and the menu alike."""
    fill = d.pad(d.grid_mask(rows), 1, 1, 1, 1)
    d.paint(canvas, d.ring(fill), "white", x, y)
    d.paint(canvas, fill, colour, x, y)
    if accent:
        d.paint(canvas, d.pad(d.grid_mask(accent_rows), 1, 1, 1, 1) & fill, accent, x, y)


# The numbers on the level buttons: digits 4 x 6 with no outline, which stay inside the
# button's face (18 x 8 inside its rim) up to 100 and leave most of it in the state's colour.
BUTTON_DIGITS = [
    [".##.", "#..#", "#..#", "#..#", "#..#", ".##."],
    ["..#.", ".##.", "..#.", "..#.", "..#.", ".###"],
    [".##.", "#..#", "...#", "..#.", ".#..", "####"],
    ["###.", "...#", ".##.", "...#", "...#", "###."],
    ["#..#", "#..#", "####", "...#", "...#", "...#"],
    ["####", "#...", "###.", "...#", "...#", "###."],
    [".##.", "#...", "###.", "#..#", "#..#", ".##."],
    ["####", "...#", "..#.", "..#.", ".#..", ".#.."],
    [".##.", "#..#", ".##.", "#..#", "#..#", ".##."],
    [".##.", "#..#", "#..#", ".###", "...#", ".##."],
]
BUTTON_DIGIT_W, BUTTON_DIGIT_H = 4, 6


def button_number_places(n):
    """Where the game puts the digits of n on a 20 x 10 button: (x, digit), centred, one
    column apart, two rows down."""
    digits = [int(c) for c in str(n)]
    width = BUTTON_DIGIT_W * len(digits) + len(digits) - 1
    x0 = (20 - width) // 2
    return [(x0 + (BUTTON_DIGIT_W + 1) * k, digit) for k, digit in enumerate(digits)]


def draw_button_digits(canvas, x, y):
    for n, rows in enumerate(BUTTON_DIGITS):
        d.paint(canvas, d.grid_mask(rows), "ink", x + BUTTON_DIGIT_W * n, y)
        d.paint(canvas, d.grid_mask(rows), "white", x + BUTTON_DIGIT_W * n, y + BUTTON_DIGIT_H)


def draw_refusal_edges(canvas, x, y, length=32):
    """The flash around a cell, button or box whose click was refused: red, white, red, so
    that its edges read over the light cells, the animals and the dark panel alike. Each edge
    is cut from these strips, the white line on the inside."""
    for k, colour in enumerate(("red", "white", "red")):
        canvas[y + k, x : x + length] = COLOURS[colour]
        canvas[0:length, x + length + k] = COLOURS[colour]


def draw_ui():
    canvas = d.new_canvas(256, 256)
    draw_top_bar(canvas)
    draw_tray(canvas, 0, 42)
    for k, state in enumerate(("open", "solved", "vacant", "locked")):
        draw_level_button(canvas, 96, 32 + 10 * k, state)
    draw_arrow(canvas, 96, 72, "left")
    draw_arrow(canvas, 106, 72, "right")
    draw_arrow(canvas, 96, 82, "up")
    draw_arrow(canvas, 106, 82, "down")
    draw_big_arrow(canvas, 135, 108, "down")
    draw_big_arrow(canvas, 160, 108, "up")
    draw_banner_plate(canvas, 0, 129, 176, 31, BANNER_PLATES["complete"])
    paint_lettering(canvas, big_fill("COMPLETE"), BANNER_COLOURS["complete"], 0, 129, 176, 31)
    draw_star(canvas, 4, 135)
    draw_star(canvas, 157, 135)
    draw_banner_plate(canvas, 0, 160, 107, 31, BANNER_PLATES["failed"])
    paint_lettering(canvas, big_fill("FAILED"), BANNER_COLOURS["failed"], 0, 160, 107, 31)
    paint_lettering(canvas, big_fill("READY", (3, 8)), BANNER_COLOURS["ready"], 0, 191, 84, 26)
    # LEVEL keeps a word space at its right end, where the level number follows.
    paint_lettering(canvas, big_fill("LEVEL"), BANNER_COLOURS["level"], 0, 217, 82, 32, "right")
    draw_or_plate(canvas, 114, 209)
    # The strike through the speaker in red, the snail's shell (above its foot) in gold.
    strike = [row[:4].replace("#", ".") + row[4:] for row in SPEAKER]
    draw_mark(canvas, 0, 0, SPEAKER, "ink", "red", strike)
    shell = [row[:9] + "." if k < 6 else ".........." for k, row in enumerate(SNAIL)]
    draw_mark(canvas, 12, 0, SNAIL, "ink", "sun_lo", shell)
    draw_refusal_edges(canvas, 24, 0)
    draw_button_digits(canvas, 60, 0)
    return canvas


def draw_big_digits():
    canvas = d.new_canvas(240, 32)
    for digit in range(10):
        paint_lettering(canvas, big_fill(str(digit)), BANNER_COLOURS["level"], 24 * digit, 0, 24, 32)
    return canvas


# ---------------------------------------------------------------- level panel


def draw_panel_body(canvas, x, y, w=225, h=147):
    """A dark wooden board with a socket under each of the 10 x 10 level buttons."""
    shape = d.rounded_rect(w, h, 4)
    inner = d.erode(shape)
    d.paint(canvas, shape, "outline", x, y)
    d.paint(canvas, inner, "brown_lo", x, y)
    d.paint(canvas, d.lit_edge(inner), "brown_hi", x, y)
    d.paint(canvas, d.shade_edge(inner) & ~d.lit_edge(inner), "brown", x, y)
    sockets = d.blank(w, h)
    for r in range(10):
        for c in range(10):
            bx, by = 3 + 22 * c, 5 + 14 * r
            sockets[by + 10, bx + 1 : bx + 21] = True
            sockets[by + 1 : by + 11, bx + 20] = True
    d.paint(canvas, sockets, "outline", x, y)


def draw_tab(canvas, x, y, word, active, w=45):
    """A tab with rounded top corners; the active one is light and runs down over the panel's rim."""
    h = 18 if active else 16
    shape = d.rounded_rect(w, h + 4, 3)[:h]
    if active:
        inner = d.erode(np.pad(shape, ((0, 1), (0, 0)), mode="edge"))[:-1]
        face, light, ink = "cream", "white", "brown_lo"
    else:
        inner = d.erode(shape)
        face, light, ink = "brown_hi", "orange_hi", "brown_lo"
    d.paint(canvas, shape, "outline", x, y)
    d.paint(canvas, inner, face, x, y)
    d.paint(canvas, d.lit_edge(inner), light, x, y)
    text = text_mask(f.LABEL_FONT, word.upper())
    d.paint(canvas, text, ink, x + (w - text.shape[1]) // 2, y + (h - text.shape[0]) // 2)


CROSS = [
    "##...##",
    "###.###",
    ".#####.",
    "..###..",
    ".#####.",
    "###.###",
    "##...##",
]


def draw_close_button(canvas, x, y, w=15, h=18):
    """A red tab with a cream cross; its foot runs down over the panel's rim."""
    shape = d.rounded_rect(w, h + 4, 3)[:h]
    inner = d.erode(np.pad(shape, ((0, 1), (0, 0)), mode="edge"))[:-1]
    d.paint(canvas, shape, "outline", x, y)
    d.paint(canvas, inner, "red", x, y)
    d.paint(canvas, d.lit_edge(inner), "red_hi", x, y)
    d.paint(canvas, d.rows_between(inner, 13, h), "red_lo", x, y)
    cross = d.pad(d.grid_mask(CROSS), 4, 3, 4, h - 10)
    d.paint(canvas, d.shift(cross, 1, 1) & ~cross, "red_lo", x, y)
    d.paint(canvas, cross, "cream", x, y)


def draw_code_box(canvas, x, y, w=102, h=53):
    """The editor's code display: a brown frame round a dark well for three lines of ten digits."""
    shape = d.rounded_rect(w, h, 4)
    inner = d.erode(shape)
    d.paint(canvas, shape, "outline", x, y)
    d.paint(canvas, inner, "brown", x, y)
    d.paint(canvas, d.lit_edge(inner), "brown_hi", x, y)
    d.paint(canvas, d.shade_edge(inner) & ~d.lit_edge(inner), "brown_lo", x, y)
    well = d.rect(w, h, 2, 12, w - 4, h - 14)
    d.paint(canvas, well, "ink", x, y)
    d.paint(canvas, d.ring(well, diagonal=False) & d.rows_between(shape, 11, 12), "outline", x, y)
    d.paint(canvas, d.rect(w, h, 2, 12, 1, h - 14), "outline", x, y)
    d.paint(canvas, d.rect(w, h, 2, h - 2, w - 4, 1), "brown_hi", x, y)
    marks = d.blank(w, h)
    for line in range(3):
        for i in range(10):
            marks[14 + 12 * line + 10, 4 + 9 * i + 2 : 4 + 9 * i + 6] = True
    d.paint(canvas, marks, "charcoal", x, y)


def draw_panel():
    canvas = d.new_canvas(256, 256)
    draw_panel_body(canvas, 0, 0)
    draw_tab(canvas, 0, 147, "game", True)
    draw_tab(canvas, 45, 147, "game", False)
    draw_tab(canvas, 0, 169, "custom", True)
    draw_tab(canvas, 45, 169, "custom", False)
    draw_close_button(canvas, 0, 191)
    draw_code_box(canvas, 90, 148)
    return canvas


# ---------------------------------------------------------------- menu art

PAW = [
    "..##.##..",
    "..##.##..",
    "##.....##",
    "##.###.##",
    "..#####..",
    ".#######.",
    ".#######.",
    "..##.##..",
]


def wrap_stamp(mask, stamp, x, y):
    """Or a stamp into a tile mask, wrapping around its edges so the tile repeats seamlessly."""
    h, w = mask.shape
    for dy, row in enumerate(stamp):
        for dx, on in enumerate(row):
            if on:
                mask[(y + dy) % h, (x + dx) % w] = True


def draw_backdrop_tile(canvas, x, y):
    """Peach ground with faint paw prints; it repeats every 32 pixels both ways."""
    canvas[y : y + 32, x : x + 32] = COLOURS["peach"]
    paws = d.blank(32, 32)
    paw = d.grid_mask(PAW)
    wrap_stamp(paws, paw, 3, 4)
    wrap_stamp(paws, paw[:, ::-1], 19, 20)
    d.paint(canvas, paws, "peach_lo", x, y)
    dots = d.blank(32, 32)
    for dx, dy in ((22, 6), (7, 23), (28, 13), (13, 29)):
        dots[dy, dx] = True
    d.paint(canvas, dots, "peach_hi", x, y)


LOGO_COLOURS = [
    ("pink_hi", "pink", "pink_lo"),
    ("orange_hi", "orange", "orange_lo"),
    ("sun_hi", "sun", "sun_lo"),
    ("leaf_hi", "leaf", "leaf_lo"),
    ("sky_hi", "sky", "sky_lo"),
    ("plum_hi", "plum", "plum_lo"),
    ("red_hi", "red", "red_lo"),
]

SPARKLE = [
    "...#...",
    "...#...",
    "..###..",
    "#######",
    "..###..",
    "...#...",
    "...#...",
]


def draw_sparkle(canvas, x, y):
    star = d.pad(d.grid_mask(SPARKLE), 1, 1, 1, 1)
    d.paint(canvas, d.ring(star, diagonal=False), "outline", x, y)
    d.paint(canvas, star, "sun_hi", x, y)
    centre = d.blank(9, 9)
    centre[3:6, 4] = centre[4, 3:6] = True
    d.paint(canvas, centre, "white", x, y)


def draw_logo(canvas, x, y, w=246, h=89):
    """The title: chunky lower-case letters, each its own colour, on a cream sticker edge."""
    margin, depth = 5, 4
    units = text_mask(f.LOGO_FONT, "velmora", gap=2)
    fill = d.pad(d.chamfer(d.scale(units, 2)), margin, margin, margin, margin + depth)
    line = d.ring(fill)
    extrusion = d.blank(fill.shape[1], fill.shape[0])
    for k in range(1, depth + 1):
        extrusion |= d.shift(fill | line, 0, k)
    extrusion &= ~(fill | line)
    body = fill | line | extrusion
    sticker = d.dilate(body, 2) & ~body
    layers = [
        (d.ring(body | sticker), "outline"),
        (sticker, "cream"),
        (extrusion, "red_lo"),
        (d.bottom_edge(extrusion), "outline"),
        (line, "outline"),
    ]
    ascender = 2 * 7 + margin
    left = margin
    for ch, (light, mid, dark) in zip("velmora", LOGO_COLOURS):
        width = 2 * len(f.LOGO_FONT[ch][0])
        letter = fill.copy()
        letter[:, :left] = False
        letter[:, left + width :] = False
        left += width + 4
        lower = d.rows_between(letter, ascender, fill.shape[0])
        layers.append((letter, mid))
        layers += d.vertical_bands(lower, [(0.4, light), (0.75, mid), (1.0, dark)])
        layers.append((d.lit_edge(letter) & ~d.rows_between(letter, ascender + 20, fill.shape[0]), "white"))
    ox = x + (w - fill.shape[1]) // 2
    oy = y + h - fill.shape[0] - 6
    d.paint_layers(canvas, layers, ox, oy)
    for sx, sy in ((x + 8, y + 30), (x + 228, y + 22), (x + 58, y + 8), (x + 196, y + 74)):
        draw_sparkle(canvas, sx, sy)


MENU_BUTTON_STYLES = {
    # face top, face, base, rim, lettering colours
    "normal": ("stone_hi", "stone", "stone_lo", None, ("white", "cream", "cream_lo", "stone_lo")),
    "highlighted": ("leaf_hi", "leaf", "leaf_lo", "sun", ("white", "sun_hi", "sun", "orange_lo")),
}


def draw_menu_button(canvas, x, y, label, style, w=136, h=33):
    top, face, base, rim, letters = MENU_BUTTON_STYLES[style]
    shape = d.rounded_rect(w, h, 7)
    inner = d.erode(shape)
    base_mask = d.rows_between(inner, h - 6, h)
    face_mask = inner & ~base_mask
    d.paint(canvas, shape, "outline", x, y)
    d.paint(canvas, base_mask, base, x, y)
    d.paint(canvas, face_mask, face, x, y)
    d.paint(canvas, d.rows_between(face_mask, 0, 8), top, x, y)
    d.paint(canvas, d.lit_edge(face_mask), "white" if rim else top, x, y)
    if rim:
        d.paint(canvas, inner & ~d.erode(inner, 1, True) & ~d.lit_edge(face_mask), rim, x, y)
    fill = d.chamfer(d.scale(text_mask(f.GLYPH_FONT, label, gap=1), 2))
    paint_lettering(canvas, fill, letters, x + 1, y + 1, w - 2, h - 7)


TICK = [
    "........",
    "......##",
    ".....##.",
    "##..##..",
    ".####...",
    "..##....",
    "........",
    "........",
]


def draw_pal_toggle(canvas, x, y, ticked, w=49, h=10):
    """A small cream pill: a check box at its left end and the words PAL MODE."""
    shape = d.rounded_rect(w, h, 3)
    d.paint(canvas, shape, "outline", x, y)
    inner = d.erode(shape)
    d.paint(canvas, inner, "cream", x, y)
    d.paint(canvas, d.bottom_edge(inner), "cream_lo", x, y)
    box = d.rect(w, h, 1, 1, 8, 8)
    d.paint(canvas, box, "white" if ticked else "cream_lo", x, y)
    d.paint(canvas, d.rect(w, h, 9, 0, 1, h), "outline", x, y)
    if ticked:
        tick = d.pad(d.grid_mask(TICK), 1, 1, w - 9, 1)
        d.paint(canvas, d.ring(tick) & box, "leaf_lo", x, y)
        d.paint(canvas, tick, "leaf", x, y)
    d.paint(canvas, text_mask(f.TINY_FONT, "PAL MODE", space=2), "outline", x + 13, y + 2)


HEART = [
    ".#.#.",
    "#####",
    "#####",
    ".###.",
    "..#..",
]


def draw_credit(canvas, x, y):
    """Small black hand lettering, its words a little off one baseline, and a heart.

    The strip is drawn at the window's right edge, so only its left 125 pixels show.
    """
    lines = ((6, [("MADE", 0), ("BY", 1), ("THE", 0)]), (14, [("VELMORA", 0), ("TEAM", -1)]))
    for top, words in lines:
        masks = [(text_mask(f.TINY_FONT, word), dy) for word, dy in words]
        width = sum(m.shape[1] for m, _ in masks) + 3 * (len(masks) - 1)
        left = x + 62 - width // 2
        for mask, dy in masks:
            d.paint(canvas, mask, "black", left, y + top + dy)
            left += mask.shape[1] + 3
    d.paint(canvas, d.grid_mask(HEART), "red", left - 1, y + 13)


def draw_backdrop():
    canvas = d.new_canvas(256, 350)
    draw_logo(canvas, 0, 0)
    draw_backdrop_tile(canvas, 0, 89)
    draw_pal_toggle(canvas, 32, 89, False)
    draw_pal_toggle(canvas, 32, 100, True)
    draw_menu_button(canvas, 0, 121, "PUZZLE", "highlighted")
    draw_menu_button(canvas, 0, 154, "PUZZLE", "normal")
    draw_menu_button(canvas, 0, 187, "DESIGN", "highlighted")
    draw_menu_button(canvas, 0, 220, "DESIGN", "normal")
    canvas[250:350, 156:256] = COLOURS["black"]
    draw_credit(canvas, 0, 322)
    return canvas


# ---------------------------------------------------------------- checks


def check_sheet(name, canvas, rects):
    """Every picture lies inside its sheet and holds paint, nothing is painted outside
    the pictures, and no colour is near the key."""
    height, width = canvas.shape[:2]
    key = np.all(canvas == KEY, axis=2)
    covered = np.zeros_like(key)
    for label, x, y, w, h in rects:
        # The credit strip's rectangle runs one row past the sheet; the game clips it.
        if x < 0 or y < 0 or x + w > width or (y + h > height and label != "credit"):
            raise ValueError(f"{name}: {label} ({x},{y},{w},{h}) leaves the {width}x{height} sheet")
        if key[y : y + h, x : x + w].all():
            raise ValueError(f"{name}: {label} is empty")
        covered[y : y + h, x : x + w] = True
    if (~key & ~covered).any():
        ys, xs = np.nonzero(~key & ~covered)
        raise ValueError(f"{name}: paint outside every picture, e.g. at ({xs[0]},{ys[0]})")
    colours = {tuple(int(v) for v in c) for c in canvas.reshape(-1, 3)}
    if len(colours) > 256:
        raise ValueError(f"{name}: {len(colours)} colours do not fit an 8-bit table")
    for c in colours - {KEY}:
        r, g, b = c
        if (g > 200 and r < 80 and b < 80) or sum((a - k) ** 2 for a, k in zip(c, KEY)) < 100**2:
            raise ValueError(f"{name}: colour {c} is too close to the colour key")


# Pixels of its state's colours a numbered level button must keep under any number.
MIN_STATE_SHARE = 0.3  # of a level button's pixels inside its rim


def check_level_buttons(font, ui):
    """Raise unless an Open or Solved button shows its state plainly inside its rim under
    every number from 1 to 100, the digits as the game places them and inside the rim; print
    the fewest."""
    fewest = None
    inner = d.erode(d.rounded_rect(20, 10, 2))
    for k, state in enumerate(("open", "solved")):
        colours = {COLOURS[c] for c in LEVEL_BUTTON_STYLES[state]}
        button = ui[32 + 10 * k : 42 + 10 * k, 96:116].copy()
        for n in range(1, 101):
            drawn = button.copy()
            for dx, digit in button_number_places(n):
                glyph = d.grid_mask(BUTTON_DIGITS[digit])
                for gy in range(BUTTON_DIGIT_H):
                    for gx in range(BUTTON_DIGIT_W):
                        if glyph[gy, gx]:
                            if not inner[2 + gy, dx + gx]:
                                raise ValueError(f"level button {n}: a digit leaves the face")
                            drawn[2 + gy, dx + gx] = COLOURS["ink"]
            shown = sum(tuple(drawn[y, x]) in colours for y, x in zip(*np.nonzero(inner)))
            if fewest is None or shown < fewest[0]:
                fewest = (shown, state, n)
    shown, state, n = fewest
    total = int(inner.sum())
    line = f"level buttons: fewest state pixels {shown} of {total} inside the rim, {state} {n}"
    if shown < MIN_STATE_SHARE * total:
        raise ValueError(f"{line}, below {MIN_STATE_SHARE:.0%}")
    print(line)


def build(assets_dir: Path) -> None:
    sheets = {
        "font": draw_font(),
        "buttons": draw_buttons(),
        "ui": draw_ui(),
        "bigdigits": draw_big_digits(),
        "backdrop": draw_backdrop(),
        "panel": draw_panel(),
    }
    for name, canvas in sheets.items():
        check_sheet(name, canvas, RECTS[name])
    check_level_buttons(sheets["font"], sheets["ui"])
    for name, canvas in sheets.items():
        save_bmp8(Image.fromarray(canvas), Path(assets_dir) / "sheets" / f"{name}.bmp")
