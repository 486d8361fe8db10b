#!/usr/bin/env python3
"""Looks at the game's window on an X display, for the window tests.

  window_check.py shot X Y OUT.png          the 300 x 315 window at (X, Y) of $DISPLAY
  window_check.py complete SHOT.png UI.bmp  the Complete banner is on the play screen
  window_check.py same A.png B.png X Y W H  both show the same code box, and the same board
                                            in the grid rectangle (X, Y, W, H)
  window_check.py picture SHOT.png SHEET.bmp SX SY W H X Y
                                            the sheet's picture (SX, SY, W, H) stands at (X, Y)
  window_check.py text SHOT.png FONT.bmp X Y TEXT [hi]
                                            the glyphs of TEXT (normal or highlighted row)
                                            stand with the first one's corner at (X, Y)
Exits 1 with a line on what differs when a check fails.
"""
import os
import sys

from PIL import Image, ImageGrab

import screen_places


def box(rect):
    """A rectangle as the crop box of a window shot, cut to the window."""
    x, y, w, h = rect
    return (x, y, min(x + w, WINDOW[0]), min(y + h, WINDOW[1]))


WINDOW = screen_places.WINDOW
BANNER_SOURCE = screen_places.picture("UiComplete")[1:]  # the Complete banner on the UI sheet
BANNER_AT = screen_places.point("CompleteBanner")
CODE_BOX = box(screen_places.rect("CodeBoxBeforeCaret"))  # left of where the caret blinks
KEY = (0, 255, 0)  # transparent on every sheet


def close(a, b):
    # The window has 16 bits a pixel: each channel keeps its top 5 or 6 bits.
    return all(abs(p - q) <= 8 for p, q in zip(a, b))


def shot(x, y, out):
    screen = ImageGrab.grab(xdisplay=os.environ["DISPLAY"])
    screen.crop((x, y, x + WINDOW[0], y + WINDOW[1])).save(out)


def picture_matches(shot_path, sheet_path, source, at):
    """How many of the picture's opaque pixels the window shows at `at`, and of how many."""
    window = Image.open(shot_path).convert("RGB")
    sheet = Image.open(sheet_path).convert("RGB")
    sx, sy, w, h = source
    drawn = matched = 0
    for j in range(h):
        for i in range(w):
            wanted = sheet.getpixel((sx + i, sy + j))
            if wanted == KEY:
                continue
            drawn += 1
            matched += close(wanted, window.getpixel((at[0] + i, at[1] + j)))
    return matched, drawn


def complete(shot_path, sheet_path):
    matched, drawn = picture_matches(shot_path, sheet_path, BANNER_SOURCE, BANNER_AT)
    if matched < 0.98 * drawn:
        sys.exit(f"no Complete banner: {matched} of its {drawn} pixels on screen")


def picture(shot_path, sheet_path, source, at):
    matched, drawn = picture_matches(shot_path, sheet_path, source, at)
    if matched < 0.98 * drawn:
        sys.exit(f"no picture {source} at {at}: {matched} of its {drawn} pixels on screen")


def same(a_path, b_path, grid):
    a = Image.open(a_path).convert("RGB")
    b = Image.open(b_path).convert("RGB")
    if list(a.crop(CODE_BOX).getdata()) != list(b.crop(CODE_BOX).getdata()):
        sys.exit("the code box differs")
    # The board: every pixel of the grid, where the cells are opaque pictures.
    x, y, w, h = grid
    area = (x, y, x + w, y + h)
    differing = sum(p != q for p, q in zip(a.crop(area).getdata(), b.crop(area).getdata()))
    if differing:
        sys.exit(f"the board differs in {differing} pixels")


GLYPH = (8, 11)  # a glyph's cell on the font sheet; glyphs are 7 pixels apart on screen
GLYPH_ADVANCE = 7


def text(shot_path, font_path, x, y, words, row):
    window = Image.open(shot_path).convert("RGB")
    font = Image.open(font_path).convert("RGB")
    drawn = matched = 0
    for k, ch in enumerate(words):
        if not "0" <= ch <= "Z":
            continue  # drawn as a gap
        sx, sy = GLYPH[0] * (ord(ch) - ord("0")), GLYPH[1] * row
        for j in range(GLYPH[1]):
            for i in range(GLYPH[0]):
                wanted = font.getpixel((sx + i, sy + j))
                # The outline column a glyph shares with the next one is the next one's.
                if wanted == KEY or (i == GLYPH[0] - 1 and k + 1 < len(words)):
                    continue
                drawn += 1
                matched += close(wanted, window.getpixel((x + GLYPH_ADVANCE * k + i, y + j)))
    if matched < 0.98 * drawn:
        sys.exit(f"no '{words}' at ({x}, {y}): {matched} of its {drawn} pixels on screen")


def main():
    command, args = sys.argv[1], sys.argv[2:]
    if command == "shot":
        shot(int(args[0]), int(args[1]), args[2])
    elif command == "complete":
        complete(args[0], args[1])
    elif command == "picture":
        numbers = [int(v) for v in args[2:8]]
        picture(args[0], args[1], numbers[:4], numbers[4:])
    elif command == "same":
        same(args[0], args[1], [int(v) for v in args[2:6]])
    elif command == "text":
        text(args[0], args[1], int(args[2]), int(args[3]), args[4], 1 if args[5:] == ["hi"] else 0)
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    main()
