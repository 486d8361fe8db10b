"""Small helpers for the real-window tests: screenshots of the game's window, which grid cells
changed between two of them, the state of a level in the progress file, and whether a stretch
of the disk audio driver's output holds any sound.

  window_helper.py shot DISPLAY X Y W H SCALE FILE the window's pixels, brought back to scale 1
  window_helper.py burst DISPLAY X Y W H SCALE PREFIX COUNT
                   COUNT shots as fast as they come, as PREFIX-k.png, brought back to scale 1
  window_helper.py differ BEFORE AFTER X Y W H     pixels of the rectangle that differ
  window_helper.py cells BEFORE AFTER OX OY COLS ROWS
                   the cells of a grid at (OX, OY) that differ, as "x,y" lines
  window_helper.py chain CELLS...                  the cells as one chain, end to end, or nothing
  window_helper.py level FILE PAGE INDEX           a record's state in the progress file
  window_helper.py code FILE INDEX                 the code a custom slot holds, or nothing
  window_helper.py loud FILE OFFSET                samples above a whisper after OFFSET bytes
  window_helper.py wait DISPLAY X Y W H SCALE SCREEN SECONDS
                   until the window shows SCREEN: drawn (any frame at all), menu (with the
                   mouse off the Puzzle button), puzzle-lit (on it), play (a play screen with
                   no intro or panel over it), intro (a level's intro), panel (the levels
                   panel open, either page) or editor (with the panel closed)
  window_helper.py wait-cells DISPLAY X Y W H SCALE BEFORE OX OY COLS ROWS MORE SECONDS FILE
                   until more than MORE cells of the grid differ from BEFORE, the same ones in
                   two shots in a row; prints them as "cells" does and keeps the shot in FILE
  window_helper.py wait-line DISPLAY X Y W H SCALE SECONDS FILE [REFERENCE]
                   until the text line along the bottom holds text, the same as in the shot
                   REFERENCE, or without one the same for half a second; keeps the shot in FILE
A wait looks at the window every 50 ms, and fails with what it saw after SECONDS.
"""
import sys
import time

from PIL import Image, ImageChops, ImageGrab

import screen_places

CELL = screen_places.CELL
TOP_BAR_PROBE = screen_places.point("TopBarProbe")
CODE_BOX_PROBE = screen_places.point("CodeBoxProbe")
_edge = screen_places.rect("BackdropEdgeProbe")
BACKDROP_EDGE = (_edge[0], _edge[1], _edge[0] + _edge[2], _edge[1] + _edge[3])
PANEL_CORNERS = (screen_places.point("PanelCornerProbeLeft"),
                 screen_places.point("PanelCornerProbeRight"))
PUZZLE_FACE_PROBE = screen_places.point("PuzzleFaceProbe")


def grab(display, x, y, w, h, scale):
    whole = ImageGrab.grab(xdisplay=display).convert("RGB")
    window = whole.crop((x, y, x + w, y + h))
    if scale > 1:
        window = window.resize((w // scale, h // scale), Image.NEAREST)
    return window


def shot(display, x, y, w, h, scale, path):
    grab(display, x, y, w, h, scale).save(path)


def near(pixel, wanted):
    # The window has 16 bits a pixel: each channel keeps its top 5 or 6 bits.
    return all(abs(p - q) <= 8 for p, q in zip(pixel, wanted))


# What each screen shows, as (is it showing, what was seen instead).
def drawn(window):
    colours = len(window.getcolors(maxcolors=1 << 16) or range(1 << 16))
    return colours > 8, f"{colours} colours"


HEADER = (246, 133, 41)
CODE_BOX = (24, 16, 24)


def play(window):
    # The header (the menu has none) without the editor's code box in it, and the backdrop at
    # the left edge below it bright: the intro and the panel dim it.
    if not near(window.getpixel(TOP_BAR_PROBE), HEADER):
        return False, "no header"
    if near(window.getpixel(CODE_BOX_PROBE), CODE_BOX):
        return False, "the editor"
    strip = window.crop(BACKDROP_EDGE)
    dim = sum(1 for r, _, _ in strip.getdata() if r < 200)
    return dim == 0, f"{dim} dimmed pixels of the backdrop"


PANEL_FRAME = (164, 101, 57)


def panel(window):
    # The bottom corners of the panel's frame, on either page, drawn in full once it has opened.
    corners = [window.getpixel(p) for p in PANEL_CORNERS]
    return all(near(p, PANEL_FRAME) for p in corners), f"where the panel's corners go {corners}"


def intro(window):
    # The header over a dimmed play screen, the panel not open.
    if not near(window.getpixel(TOP_BAR_PROBE), HEADER):
        return False, "no header"
    dim = sum(1 for r, _, _ in window.crop(BACKDROP_EDGE).getdata() if r < 200)
    return dim > 0 and not panel(window)[0], f"{dim} dimmed pixels of the backdrop"


def editor(window):
    return near(window.getpixel(CODE_BOX_PROBE), CODE_BOX), "no code box"


# The face of the menu's Puzzle button, and lit with the mouse over it.
PUZZLE_FACE = (172, 157, 148)
PUZZLE_LIT = (106, 186, 65)


def menu(window):
    face = window.getpixel(PUZZLE_FACE_PROBE)
    return near(face, PUZZLE_FACE), f"the Puzzle button's face {face}"


def puzzle_lit(window):
    face = window.getpixel(PUZZLE_FACE_PROBE)
    return near(face, PUZZLE_LIT), f"the Puzzle button's face {face}"


SCREENS = {
    "drawn": drawn,
    "menu": menu,
    "puzzle-lit": puzzle_lit,
    "play": play,
    "intro": intro,
    "panel": panel,
    "editor": editor,
}


def wait(display, x, y, w, h, scale, screen, seconds):
    deadline = time.monotonic() + seconds
    while True:
        showing, seen = SCREENS[screen](grab(display, x, y, w, h, scale))
        if showing:
            return
        if time.monotonic() > deadline:
            sys.exit(f"the window did not show {screen} within {seconds} s: {seen}")
        time.sleep(0.05)


def wait_cells(display, x, y, w, h, scale, before, grid, more, seconds, path):
    deadline = time.monotonic() + seconds
    earlier = None
    while True:
        window = grab(display, x, y, w, h, scale)
        window.save(path)
        cells = changed_cells(before, path, *grid)
        if len(cells) > more and cells == earlier:
            return cells
        if time.monotonic() > deadline:
            sys.exit(f"no more than {more} cells changed within {seconds} s: {cells}")
        earlier = cells
        time.sleep(0.05)


def burst(display, x, y, w, h, scale, prefix, count):
    # Grabbed first and saved after, so that the shots follow each other closely.
    shots = [ImageGrab.grab(xdisplay=display) for _ in range(count)]
    for k, whole in enumerate(shots):
        window = whole.convert("RGB").crop((x, y, x + w, y + h))
        if scale > 1:
            window = window.resize((w // scale, h // scale), Image.NEAREST)
        window.save(f"{prefix}-{k}.png")


def differing(before, after, x, y, w, h):
    a = Image.open(before).convert("RGB").crop((x, y, x + w, y + h))
    b = Image.open(after).convert("RGB").crop((x, y, x + w, y + h))
    return sum(p != q for p, q in zip(a.getdata(), b.getdata()))


def changed_cells(before, after, ox, oy, cols, rows):
    a = Image.open(before).convert("RGB")
    b = Image.open(after).convert("RGB")
    cells = []
    for y in range(rows):
        for x in range(cols):
            box = (ox + CELL * x + 2, oy + CELL * y + 2, ox + CELL * x + CELL - 2, oy + CELL * y + CELL - 2)
            difference = ImageChops.difference(a.crop(box), b.crop(box)).convert("L")
            moved = sum(1 for value in difference.getdata() if value > 12)
            if moved > 20:
                cells.append((x, y))
    return cells


def chain(cells):
    cells = set(cells)
    def neighbours(c):
        return [n for n in cells if abs(n[0] - c[0]) + abs(n[1] - c[1]) == 1]
    ends = [c for c in cells if len(neighbours(c)) <= 1]
    if not cells or any(len(neighbours(c)) > 2 for c in cells) or len(ends) != (1 if len(cells) == 1 else 2):
        return []
    order = [min(ends)]
    while len(order) < len(cells):
        following = [n for n in neighbours(order[-1]) if n not in order]
        if len(following) != 1:
            return []
        order.append(following[0])
    return order


def records(path):
    """Each record of the progress file as (page, index, state, code or None)."""
    words = open(path).read().split()
    at = 0
    for p in range(2):
        for i in range(100):
            state, length = int(words[at]), int(words[at + 1])
            at += 2 + 2 * length
            code = None
            if p == 1 and state != 0:
                code = words[at]
                at += 1
            yield p, i, state, code


def level_state(path, page, index):
    for p, i, state, _ in records(path):
        if (p, i) == (page, index):
            return state
    return -1


def slot_code(path, index):
    for p, i, _, code in records(path):
        if (p, i) == (1, index):
            return code or ""
    return ""


def loud(path, offset):
    data = open(path, "rb").read()[offset:]
    samples = [int.from_bytes(data[i:i + 2], "little", signed=True) for i in range(0, len(data) - 1, 2)]
    return sum(1 for s in samples if abs(s) > 64)


# The strip along the bottom of the window where the text line goes, cut at the window's edge.
_line = screen_places.rect("TooltipStrip")
TEXT_LINE = (_line[0], _line[1], _line[0] + _line[2],
             min(_line[1] + _line[3], screen_places.WINDOW[1]))


def text_of(line):
    # The letters are drawn in reds and yellows on a dark brown strip (which shows the backdrop
    # drifting under it, so only the letters are compared): where they are, if the strip is there.
    if sum(1 for r, _, _ in line.getdata() if r < 140) < line.width * line.height // 2:
        return frozenset()
    return frozenset(
        (i % line.width, i // line.width)
        for i, (r, _, b) in enumerate(line.getdata())
        if r - b > 80
    )


def wait_line(display, x, y, w, h, scale, seconds, path, reference):
    wanted = text_of(Image.open(reference).convert("RGB").crop(TEXT_LINE)) if reference else None
    deadline = time.monotonic() + seconds
    earlier, same = None, 0
    while True:
        window = grab(display, x, y, w, h, scale)
        text = text_of(window.crop(TEXT_LINE))
        same = same + 1 if text == earlier else 0
        earlier = text
        if text and (text == wanted if wanted else same >= 10):
            window.save(path)
            return
        if time.monotonic() > deadline:
            window.save(path)
            what = "the reference's text" if wanted else "a text that stays"
            sys.exit(f"the text line did not show {what} within {seconds} s")
        time.sleep(0.05)


def main():
    command = sys.argv[1]
    if command == "shot":
        shot(sys.argv[2], *(int(v) for v in sys.argv[3:8]), sys.argv[8])
    elif command == "burst":
        burst(sys.argv[2], *(int(v) for v in sys.argv[3:8]), sys.argv[8], int(sys.argv[9]))
    elif command == "differ":
        print(differing(sys.argv[2], sys.argv[3], *(int(v) for v in sys.argv[4:8])))
    elif command == "cells":
        for x, y in changed_cells(sys.argv[2], sys.argv[3], *(int(v) for v in sys.argv[4:8])):
            print(f"{x},{y}")
    elif command == "chain":
        cells = [tuple(int(v) for v in c.split(",")) for c in sys.argv[2:]]
        for x, y in chain(cells):
            print(f"{x},{y}")
    elif command == "level":
        print(level_state(sys.argv[2], int(sys.argv[3]), int(sys.argv[4])))
    elif command == "code":
        print(slot_code(sys.argv[2], int(sys.argv[3])))
    elif command == "loud":
        print(loud(sys.argv[2], int(sys.argv[3])))
    elif command == "wait":
        wait(sys.argv[2], *(int(v) for v in sys.argv[3:8]), sys.argv[8], float(sys.argv[9]))
    elif command == "wait-line":
        wait_line(sys.argv[2], *(int(v) for v in sys.argv[3:8]), float(sys.argv[8]), sys.argv[9],
                  sys.argv[10] if len(sys.argv) > 10 else None)
    elif command == "wait-cells":
        window = [int(v) for v in sys.argv[3:8]]
        grid = [int(v) for v in sys.argv[9:13]]
        found = wait_cells(sys.argv[2], *window, sys.argv[8], grid, int(sys.argv[13]),
                           float(sys.argv[14]), sys.argv[15])
        for x, y in found:
            print(f"{x},{y}")
    else:
        sys.exit("unknown command " + command)


if __name__ == "__main__":
    main()
