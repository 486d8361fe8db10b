"""Write src/render/sheet_rects.h: every named picture of every sheet as a C++ constant.

The drawing code and the tests cut their pictures from these constants, so a rectangle
lives only in RECTS, next to the code that paints it. Pictures that come in rows (glyphs,
buttons, digits, animation frames) become arrays; the rest become one constant each.
"""

from pathlib import Path

import tiles
import ui_art

# Sheet name in RECTS, the SheetId it loads as, and the prefix of its constants.
SHEETS = [
    ("icon", "WindowIcon", ""),
    ("font", "FontSheet", "Font"),
    ("ui", "UiSheet", "Ui"),
    ("tiles", "TileSheet", "Tile"),
    ("backdrop", "BackdropSheet", "Backdrop"),
    ("panel", "PanelSheet", "Panel"),
    ("bigdigits", "BigDigitSheet", "BigDigit"),
    ("buttons", "ButtonSheet", "Button"),
]

GLYPHS = [chr(48 + k) for k in range(43)]
BUTTONS = [label.lower() for label in ui_art.BUTTON_LABELS] + [
    f"{label.lower()}_small" for label in ui_art.SMALL_BUTTON_LABELS
]
ANIMALS = [name for name, _, _, _ in tiles.ANIMALS]

# Arrays: (sheet, constant, comment, names) with names a list, or a list of lists for two
# indices. Their order is the order the game indexes them in.
FAMILIES = [
    ("font", "FontGlyph", "character 48 + k, normal row", [f"glyph_{c}" for c in GLYPHS]),
    ("font", "FontGlyphHi", "character 48 + k, highlighted row", [f"glyph_{c}_hi" for c in GLYPHS]),
    ("buttons", "ButtonNormal", "by ButtonId", BUTTONS),
    ("buttons", "ButtonHighlighted", "by ButtonId", [f"{b}_hi" for b in BUTTONS]),
    ("bigdigits", "BigDigit", "by digit", [f"digit_{n}" for n in range(10)]),
    ("ui", "UiLevelButton", "by LevelState", ["vacant", "locked", "open", "solved"]),
    ("ui", "UiButtonDigit", "by digit, for the level buttons", [f"button_digit_{n}" for n in range(10)]),
    ("ui", "UiButtonDigitHi", "by digit, under the mouse",
     [f"button_digit_{n}_hi" for n in range(10)]),
    ("tiles", "TileAnimal", "by animal, then by row: at rest, seven flip frames, startled",
     [[f"{name}{row}" for row in range(9)] for name in ANIMALS]),
    ("tiles", "TilePalBlock", "the light and the dark block, rows as the animals'",
     [[f"{name}{row}" for row in range(9)] for name in tiles.PAL_BLOCKS]),
    ("tiles", "TileExplosion", "by frame: 0 sparks .. 3 burst, 4 blank",
     [f"explo{k}" for k in range(5)]),
    ("tiles", "TileBackground", "the light cell tiles, by checker parity", ["bgA", "bgB"]),
    ("tiles", "TileFrame", "the frame cell tiles, by checker parity", ["frameA", "frameB"]),
    ("tiles", "TilePathEdge", "the path's outline, top, right, bottom, left",
     [f"path_y_{side}" for side in tiles.PATH_SIDES]),
    ("tiles", "TilePathShadow", "the path's shadow, top, right, bottom, left",
     [f"path_k_{side}" for side in tiles.PATH_SIDES]),
]

# Plain numbers the drawing needs beside the pictures.
NUMBERS = [
    ("TilePalColumn", tiles.PAL_COLUMNS[0], "TileSheet column of the first Pal Mode block"),
]

HEADER = """\
// Every picture on the sprite sheets: its sheet and its rectangle there. Written by
// tools/assetgen/generate.py from the table the sheets are painted and checked with; change
// the table and regenerate, never this file.
#pragma once

#include "app/game_state.h"

struct Picture {
    SheetId sheet;
    Rect rect; // on the sheet
};

// One picture a line, as the generator writes them.
// clang-format off
"""


def pascal(name):
    return "".join(part[:1].upper() + part[1:] for part in name.split("_"))


def picture(sheet_id, rect):
    _, x, y, w, h = rect
    return f"{{SheetId::{sheet_id}, {{{x}, {y}, {w}, {h}}}}}"


def all_rects():
    return {**ui_art.RECTS, **tiles.RECTS}


def render():
    rects = all_rects()
    by_name = {sheet: {r[0]: r for r in rects[sheet]} for sheet, _, _ in SHEETS}
    in_family = {(sheet, n) for sheet, _, _, names in FAMILIES for n in _flat(names)}
    lines = [HEADER]
    for sheet, sheet_id, prefix in SHEETS:
        lines.append(f"// ---- {sheet_id}\n")
        for rect in rects[sheet]:
            if (sheet, rect[0]) not in in_family:
                lines.append(f"const Picture {prefix}{pascal(rect[0])} = {picture(sheet_id, rect)};\n")
        for family_sheet, constant, comment, names in FAMILIES:
            if family_sheet != sheet:
                continue
            lines.append(f"// {comment}\n")
            if isinstance(names[0], list):
                lines.append(f"const Picture {constant}[{len(names)}][{len(names[0])}] = {{\n")
                for row in names:
                    lines.append("    {\n")
                    for n in row:
                        lines.append(f"        {picture(sheet_id, by_name[sheet][n])},\n")
                    lines.append("    },\n")
            else:
                lines.append(f"const Picture {constant}[{len(names)}] = {{\n")
                for n in names:
                    lines.append(f"    {picture(sheet_id, by_name[sheet][n])},\n")
            lines.append("};\n")
        lines.append("\n")
    lines.append("// ---- numbers\n")
    for name, value, comment in NUMBERS:
        lines.append(f"const int {name} = {value}; // {comment}\n")
    lines.append("// clang-format on\n")
    return "".join(lines)


def _flat(names):
    for n in names:
        if isinstance(n, list):
            yield from n
        else:
            yield n


def build(path):
    Path(path).write_text(render())
