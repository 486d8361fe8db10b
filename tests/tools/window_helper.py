"""Small helpers for the real-window tests: screenshots of the game's window, which grid cells
changed between two of them, the state of a level in the progress file, and whether a stretch
of the disk audio driver's output holds any sound.

  window_helper.py shot DISPLAY X Y W H SCALE FILE the window's pixels, brought back to scale 1
  window_helper.py cells BEFORE AFTER OX OY COLS ROWS
                   the cells of a grid at (OX, OY) that differ, as "x,y" lines
  window_helper.py chain CELLS...                  the cells as one chain, end to end, or nothing
  window_helper.py level FILE PAGE INDEX           a record's state in the progress file
  window_helper.py code FILE INDEX                 the code a custom slot holds, or nothing
  window_helper.py loud FILE OFFSET                samples above a whisper after OFFSET bytes
"""
import sys

from PIL import Image, ImageChops, ImageGrab

CELL = 23


def shot(display, x, y, w, h, scale, path):
    whole = ImageGrab.grab(xdisplay=display).convert("RGB")
    window = whole.crop((x, y, x + w, y + h))
    if scale > 1:
        window = window.resize((w // scale, h // scale), Image.NEAREST)
    window.save(path)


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


def main():
    command = sys.argv[1]
    if command == "shot":
        shot(sys.argv[2], *(int(v) for v in sys.argv[3:8]), sys.argv[8])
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
    else:
        sys.exit("unknown command " + command)


if __name__ == "__main__":
    main()
