#!/usr/bin/env python3
"""The window's places as tests/support/screen_places.txt lists them (velmora_screen_places
writes it from the game's own tables), for the tests' scripts: none types a coordinate.

As a module: WINDOW, CELL, rect(name), centre(name), point(name), picture(name), board(level),
cell_centre(level, x, y), grid(w, h), grid_cell_centre(w, h, x, y). From a shell script:
  screen_places.py window               the window's size at scale 1: W H
  screen_places.py cell-size            a grid cell's side: SIZE
  screen_places.py centre NAME          the middle of a control: X Y
  screen_places.py point NAME           where a picture's corner goes: X Y
  screen_places.py cell LEVEL X Y       the middle of cell (X, Y) of built-in level LEVEL: X Y
  screen_places.py board LEVEL          its grid's corner and size in cells: X Y W H
  screen_places.py grid W H             the corner of any grid of W x H cells: X Y
  screen_places.py grid-cell W H X Y    the middle of cell (X, Y) of that grid: X Y
"""
import sys
from pathlib import Path

PLACES = Path(__file__).resolve().parent.parent / "support" / "screen_places.txt"


def _read():
    places = {"rect": {}, "point": {}, "picture": {}, "board": {}, "grid": {}}
    window = cell = None
    for line in PLACES.read_text().splitlines():
        words = line.split()
        if words[0] == "window":
            window = (int(words[1]), int(words[2]))
        elif words[0] == "cell":
            cell = int(words[1])
        elif words[0] == "grid":
            places["grid"][(int(words[1]), int(words[2]))] = (int(words[3]), int(words[4]))
        elif words[0] == "picture":
            places["picture"][words[1]] = (words[2], *map(int, words[3:]))
        else:
            places[words[0]][words[1]] = tuple(map(int, words[2:]))
    return window, cell, places


WINDOW, CELL, _places = _read()


def rect(name):
    return _places["rect"][name]


def centre(name):
    x, y, w, h = rect(name)
    return x + w // 2, y + h // 2


def point(name):
    return _places["point"][name]


def picture(name):
    """The sheet's file name (sheets/NAME.bmp) and the rectangle on it."""
    return _places["picture"][name]


def board(level):
    return _places["board"][str(level)]


def grid(w, h):
    return _places["grid"][(w, h)]


def _cell_centre(ox, oy, x, y):
    return ox + CELL * x + CELL // 2, oy + CELL * y + CELL // 2


def cell_centre(level, x, y):
    ox, oy, _, _ = board(level)
    return _cell_centre(ox, oy, x, y)


def grid_cell_centre(w, h, x, y):
    return _cell_centre(*grid(w, h), x, y)


def main():
    command, args = sys.argv[1], sys.argv[2:]
    if command == "window":
        print(*WINDOW)
    elif command == "cell-size":
        print(CELL)
    elif command == "point":
        print(*point(args[0]))
    elif command == "centre":
        print(*centre(args[0]))
    elif command == "cell":
        print(*cell_centre(int(args[0]), int(args[1]), int(args[2])))
    elif command == "board":
        print(*board(int(args[0])))
    elif command == "grid":
        print(*grid(int(args[0]), int(args[1])))
    elif command == "grid-cell":
        print(*grid_cell_centre(*map(int, args[:4])))
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    main()
