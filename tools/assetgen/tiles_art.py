"""Hand-drawn pixel grids of the seven animals, at rest and startled.

Every picture is 23 x 23, one cell of the TileSheet, drawn facing the player
with its middle on column 11 and a one-pixel margin. Characters name colours
through the legend of the animal; '.' is transparent. A startled face is the
resting picture with some rows redrawn.
"""

# Characters every animal shares.
BASE_LEGEND = {
    "o": "outline",
    "k": "ink",
    "w": "white",
}


def stamp(rows, x, y, patch):
    """A copy of a pixel grid with patch drawn over it, top-left corner at (x, y).

    '.' in the patch keeps the pixel below.
    """
    out = [list(r) for r in rows]
    for dy, line in enumerate(patch):
        for dx, ch in enumerate(line):
            if ch != ".":
                out[y + dy][x + dx] = ch
    return ["".join(r) for r in out]


def startle(rows, changes):
    """Apply a list of (x, y, patch) stamps to a pixel grid."""
    for x, y, patch in changes:
        rows = stamp(rows, x, y, patch)
    return rows


# Wide, staring eyes with pin-prick pupils, and a mouth open in an O.
WIDE_EYE_LEFT = [
    ".oooo.",
    "owwwwo",
    "owwkwo",
    "owwwwo",
    ".oooo.",
]
WIDE_EYE_RIGHT = [
    ".oooo.",
    "owwwwo",
    "owkwwo",
    "owwwwo",
    ".oooo.",
]
SMALL_EYE_LEFT = [
    ".ooo.",
    "owwwo",
    "owwko",
    "owwwo",
    ".ooo.",
]
SMALL_EYE_RIGHT = [
    ".ooo.",
    "owwwo",
    "okwwo",
    "owwwo",
    ".ooo.",
]
OPEN_MOUTH = [
    ".ooo.",
    "orrro",
    "orppo",
    ".ooo.",
]


CAT_LEGEND = {
    "1": "orange_hi",
    "2": "orange_hi",
    "3": "orange",
    "a": "cream",
    "b": "cream_lo",
    "p": "pink",
    "q": "pink_lo",
    "r": "red",
}

CAT = [
    ".......................",
    "..oo...............oo..",
    "..o1o.............o2o..",
    "..o12o...........o23o..",
    "..o1p2o.........o2p3o..",
    "..o1pp2ooooooooo2pp3o..",
    "..o11222232323222223o..",
    ".o1122222323232222223o.",
    ".o1122222223222222223o.",
    ".o1222222222222222223o.",
    ".o1222222222222222223o.",
    ".o1222wk2222222wk2223o.",
    ".o1222kk2222222kk2223o.",
    ".o1222kk22aaa22kk2223o.",
    ".o12p222aaaaaaa222p23o.",
    ".o1ppp22aaqqqaa22ppp3o.",
    ".o12p222aaaoaaa222p23o.",
    "..o1222aoaaoaaoa2223o..",
    "...o1222aooaooa2223o...",
    "....o12222aaa22223o....",
    ".....oo222222223oo.....",
    ".......ooooooooo.......",
    ".......................",
]


DOG_LEGEND = {
    "1": "brown_hi",
    "2": "brown",
    "3": "brown_lo",
    "e": "brown_lo",
    "f": "shadow",
    "a": "cream",
    "b": "cream_lo",
    "p": "pink",
    "r": "red_lo",
}

DOG = [
    ".......................",
    "........ooooooo........",
    "......oo1112222oo......",
    "....ooo112222222ooo....",
    "..ooeeo122222222oeeoo..",
    ".oeeeeo122222222oeeffo.",
    ".oeeeeo122222222oeeffo.",
    ".oeeeeo122222222oeeffo.",
    ".oeeeeo1wk222wk3oeeffo.",
    ".oeeeeo1kk222kk3oeeffo.",
    ".oeeeeo122222223oeeffo.",
    ".oeeeeo12aaaaa23oeeffo.",
    ".oeeeo12akwkkka23oeffo.",
    ".oeeeo12aakkkaa23oeffo.",
    "..oooo12aaaoaaa23oooo..",
    "....o12aaoooooaa23o....",
    "....o12aorrrrroa23o....",
    ".....o12aopppoa23o.....",
    "......o2aaoooaa3o......",
    ".......oo2aaa3oo.......",
    ".........ooooo.........",
    ".......................",
    ".......................",
]

FROG_LEGEND = {
    "1": "sky_hi",
    "2": "sky",
    "3": "sky_lo",
    "a": "sky_hi",
    "c": "cream_lo",
    "p": "pink",
    "r": "red_lo",
}

FROG = [
    ".......................",
    "...ooooo.......ooooo...",
    "..owwwwwo.....owwwwwo..",
    ".owwwkkwwo...owwkkwwwo.",
    ".owwwkkwwooooowwkkwwwo.",
    ".o1cwwwco22222ocwwwc3o.",
    ".o11ooooo22222ooooo23o.",
    ".o1122222222222222223o.",
    ".o1222222o222o2222223o.",
    ".o1222222222222222223o.",
    ".o1pp2222222222222pp3o.",
    ".o1ppo22222222222opp3o.",
    ".o122oo222222222oo223o.",
    ".o12222ooooooooo22223o.",
    ".o122222aaaaaaa222223o.",
    ".o1222aaaaaaaaaaa2223o.",
    "..o122aaaaaaaaaaa223o..",
    "..o12aaaaaaaaaaaaa23o..",
    "...o12aaaaaaaaaaa23o...",
    "....oo2aaaaaaaaa3oo....",
    "......ooooooooooo......",
    ".......................",
    ".......................",
]

PIG_LEGEND = {
    "1": "pink",
    "2": "pink_lo",
    "3": "pink_lo",
    "e": "pink_lo",
    "n": "pink_hi",
    "m": "pink",
    "q": "shadow",
    "p": "red",
    "r": "red_lo",
}

PIG = [
    ".......................",
    "..ooo.............ooo..",
    "..o1eoo.........oo3eo..",
    "..o12eeoooooooooee33o..",
    "..o122e11122222e3323o..",
    "..oo22e11222222e333oo..",
    ".o1oo1111222222222oo3o.",
    ".o1111222222222222223o.",
    ".o1112222222222222223o.",
    ".o1122wk2222222wk2223o.",
    ".o1122kk2222222kk2223o.",
    ".o112222ooooooo222223o.",
    ".o11222onnnnnnno22223o.",
    ".o1122onmmmmmmmno2223o.",
    ".o1122onmqmmmqmmo2223o.",
    ".o1122onmqmmmqmmo2223o.",
    ".o11222ommmmmmmo22223o.",
    ".o112222ooooooo222223o.",
    "..o122222o222o222223o..",
    "...o122222ooo222223o...",
    "....oo22222222222oo....",
    "......ooooooooooo......",
    ".......................",
]

PANDA_LEGEND = {
    "1": "white",
    "2": "cream",
    "3": "cream_lo",
    "e": "charcoal",
    "f": "ink",
    "p": "pink",
    "r": "red_lo",
}

PANDA = [
    ".......................",
    "..oooo...........oooo..",
    ".oeeeeo.........oeeffo.",
    ".oeeeeeoooooooooeeeffo.",
    ".oeeeeo111112222oeeffo.",
    ".oeeeo11111122222oeffo.",
    "..ooo1111111222222ooo..",
    "..o11111111222222223o..",
    ".o1111111122222222223o.",
    ".o1111eeee122eeee2223o.",
    ".o111eeeee122eeeee223o.",
    ".o11eewkee122eewkee23o.",
    ".o11eekkee122eekkee23o.",
    ".o11eeeee12222eeeee23o.",
    ".o111eee1222222eee223o.",
    ".o11111111fff22222223o.",
    ".o111111111f222222223o.",
    "..o1111111o1o2222223o..",
    "...o111111122222223o...",
    "....o1111222222223o....",
    ".....oo222222233oo.....",
    ".......ooooooooo.......",
    ".......................",
]

CHICK_LEGEND = {
    "1": "sun_hi",
    "2": "sun",
    "3": "sun_lo",
    "b": "orange",
    "c": "orange_lo",
    "p": "pink",
    "r": "red_lo",
}

CHICK = [
    ".......................",
    ".........oo.oo.........",
    "........o11o12o........",
    ".......oo11122oo.......",
    ".....oo111111222oo.....",
    "....o1111111122222o....",
    "...o111111111222223o...",
    "..o11111111122222223o..",
    ".o1111111122222222223o.",
    ".o1111wk222222wk22223o.",
    ".o1111kk222222kk22223o.",
    ".o1pp11222ooo22222pp3o.",
    ".o1pp1222obbbo2222pp3o.",
    ".ooo122222oco222221ooo.",
    ".o33o222222o222222o33o.",
    ".o3o222222222222222o3o.",
    ".oo12222222222222223oo.",
    "..o12222222222222223o..",
    "...o122222222222233o...",
    "....oo22222222233oo....",
    "......ooooooooooo......",
    ".......................",
    ".......................",
]

RABBIT_LEGEND = {
    "1": "plum_hi",
    "2": "plum",
    "3": "plum_lo",
    "a": "cream",
    "p": "pink",
    "q": "pink_lo",
    "r": "red_lo",
}

RABBIT = [
    ".......................",
    "......ooo.....ooo......",
    ".....o1p2o...o2p3o.....",
    ".....o1p2o...o2p3o.....",
    ".....o1p2o...o2p3o.....",
    ".....o1p2o...o2p3o.....",
    ".....o1p2o...o2p3o.....",
    ".....o122o...o223o.....",
    "....oo1222ooo2223oo....",
    "...o111222222222223o...",
    "..o11112222222222223o..",
    ".o1111222222222222223o.",
    ".o11112wk22222wk22223o.",
    ".o11122kk22222kk22223o.",
    ".o1pp222222222222pp23o.",
    ".o112222222ppp2222223o.",
    ".o1122222aaaqaaa22223o.",
    ".o11222aaaaoaaaa22223o.",
    ".o11222aaoowooaa22223o.",
    "..o1222aaaowoaaa2223o..",
    "...oo2222aoooa2223oo...",
    ".....ooooooooooooo.....",
    ".......................",
]


CAT_STARTLED = startle(
    CAT,
    [
        (5, 11, ["22", "22", "22"]),
        (15, 11, ["22", "22", "22"]),
        (3, 9, WIDE_EYE_LEFT),
        (14, 9, WIDE_EYE_RIGHT),
        (8, 16, ["aaaaaaa", "aaaaaaa", "aaaaaaa"]),
        (9, 16, OPEN_MOUTH),
    ],
)

DOG_STARTLED = startle(
    DOG,
    [
        (6, 7, SMALL_EYE_LEFT),
        (12, 7, SMALL_EYE_RIGHT),
        (8, 15, ["aaaaaaa", "aaaaaaa", ".aaaaa.", ".aaaaa."]),
        (9, 15, OPEN_MOUTH),
    ],
)

FROG_STARTLED = startle(
    FROG,
    [
        (5, 3, ["wk", "ww"]),
        (15, 3, ["kw", "ww"]),
        (5, 11, ["2222222222222", "2222222222222", "2222222222222"]),
        (9, 11, OPEN_MOUTH),
    ],
)

PIG_STARTLED = startle(
    PIG,
    [
        (4, 7, SMALL_EYE_LEFT),
        (14, 7, SMALL_EYE_RIGHT),
        (9, 17, OPEN_MOUTH),
    ],
)

PANDA_STARTLED = startle(
    PANDA,
    [
        (5, 10, ["www", "wkw", "www"]),
        (15, 10, ["www", "wkw", "www"]),
        (9, 17, OPEN_MOUTH),
    ],
)

CHICK_STARTLED = startle(
    CHICK,
    [
        (5, 8, SMALL_EYE_LEFT),
        (13, 8, SMALL_EYE_RIGHT),
        (9, 11, [".ooo.", "obbbo", "orrro", "occco", ".ooo."]),
    ],
)

RABBIT_STARTLED = startle(
    RABBIT,
    [
        (5, 10, SMALL_EYE_LEFT),
        (13, 10, SMALL_EYE_RIGHT),
        (8, 17, ["aaaaaaa", "aaaaaaa", "aaaaaaa"]),
        (9, 17, OPEN_MOUTH),
    ],
)


# The window icon: the cat again, as a 32 x 32 face.
ICON_CAT = [
    "................................",
    ".oo..........................oo.",
    ".o1o........................o3o.",
    ".o11o......................o23o.",
    ".o1p2o....................o2p3o.",
    ".o1pp2o..................o2pp3o.",
    ".o1ppp2o................o2ppp3o.",
    ".o1ppp22oooooooooooooooo22ppp3o.",
    ".o1ppp22222222233222222222ppp3o.",
    ".o11pp22222232233223222222pp23o.",
    "o112p2222222322332232222222p223o",
    "o112222222222223322222222222223o",
    "o122222222222222222222222222223o",
    "o122222222222222222222222222223o",
    "o122222222222222222222222222223o",
    "o1222222wk222222222222wk2222223o",
    "o122222kkk222222222222kkk222223o",
    "o122222kkk222222222222kkk222223o",
    "o1222222kk222222222222kk2222223o",
    "o1ppp222222aaaqqqqaaa222222ppp3o",
    "o1ppp22222aaaaaqqaaaaa22222ppp3o",
    "o12p222222aaaaaooaaaaa222222p23o",
    "o12222222aaaoaaooaaoaaa22222223o",
    ".o1222222aaaaooaaooaaaa2222223o.",
    ".o122222aaaaaaaaaaaaaaaa222223o.",
    "..o122222aaaaaaaaaaaaaa222223o..",
    "...o122222aaaaaaaaaaaa222223o...",
    "....oo22222bbbbbbbbbb22223oo....",
    "......oo2222222222222223oo......",
    "........oooooooooooooooo........",
    "................................",
    "................................",
]
