"""The animals told apart at a glance, also with colour blindness.

Each animal at rest is summed up by the mean CIELAB colour of its drawn pixels, the
outline that every sprite shares left out. Every pair of the seven must differ by at
least MIN_DELTA_E (CIE76) with normal vision and
under a simulation of each of the three kinds of dichromacy (Machado, Oliveira and
Fernandes 2009, full severity, applied in linear RGB). The check reports the smallest
difference it found and the pair and vision it belongs to.
"""

import itertools

from palette import COLOURS, KEY

MIN_DELTA_E = 12.0

# Linear-RGB matrices of the simulations at full severity.
VISIONS = {
    "normal": ((1, 0, 0), (0, 1, 0), (0, 0, 1)),
    "protanopia": (
        (0.152286, 1.052583, -0.204868),
        (0.114503, 0.786281, 0.099216),
        (-0.003882, -0.048116, 1.051998),
    ),
    "deuteranopia": (
        (0.367322, 0.860646, -0.227968),
        (0.280085, 0.672501, 0.047413),
        (-0.011820, 0.042940, 0.968881),
    ),
    "tritanopia": (
        (1.255528, -0.076749, -0.178779),
        (-0.078411, 0.930809, 0.147602),
        (0.004733, 0.691367, 0.303900),
    ),
}


def _linear(c):
    c /= 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def _lab(rgb_linear):
    r, g, b = (min(1.0, max(0.0, v)) for v in rgb_linear)
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883

    def f(t):
        return t ** (1 / 3) if t > 216 / 24389 else (24389 / 27 * t + 16) / 116

    fx, fy, fz = f(x), f(y), f(z)
    return (116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz))


def mean_lab(pixels, vision):
    """The mean CIELAB colour of the pixels as someone with that vision sees them."""
    m = VISIONS[vision]
    total = [0.0, 0.0, 0.0]
    for p in pixels:
        lin = [_linear(float(c)) for c in p]
        seen = [sum(m[i][j] * lin[j] for j in range(3)) for i in range(3)]
        for i, v in enumerate(_lab(seen)):
            total[i] += v
    return tuple(t / len(pixels) for t in total)


def delta_e(a, b):
    return sum((x - y) ** 2 for x, y in zip(a, b)) ** 0.5


def closest_pair(animals):
    """The smallest difference over every pair and vision: (delta, name, name, vision).

    animals maps a name to the drawn pixels of its picture at rest."""
    means = {
        vision: {name: mean_lab(pixels, vision) for name, pixels in animals.items()}
        for vision in VISIONS
    }
    found = []
    for vision, names in means.items():
        for a, b in itertools.combinations(names, 2):
            found.append((delta_e(names[a], names[b]), a, b, vision))
    return min(found)


def sprite_pixels(image, box):
    """The pixels of a sheet rectangle that are drawn, but for the shared outline."""
    return [p for p in image.crop(box).getdata() if p not in (KEY, COLOURS["outline"])]


MIN_MARKER_CONTRAST = 3.0


def _luminance(rgb):
    r, g, b = (_linear(float(c)) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    """The contrast ratio of two colours, 1 to 21, lighter over darker."""
    la, lb = sorted((_luminance(a), _luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def check_path_markers(marker_colours, pictures):
    """Raise unless the path's arrows, drawn opaque, stand out from every picture they can lie
    on: one of their colours (the dark body or the light rim) at 3:1 at least against each
    pixel colour of the picture; print the weakest.

    pictures maps a name to the drawn pixels of a picture."""
    weakest = None
    for name, pixels in pictures.items():
        for p in set(pixels):
            best = max(contrast(m, p) for m in marker_colours)
            if weakest is None or best < weakest[0]:
                weakest = (best, name, p)
    best, name, p = weakest
    line = f"path arrows: weakest contrast {best:.1f}:1, over {name} {p}"
    if best < MIN_MARKER_CONTRAST:
        raise ValueError(f"{line}, below {MIN_MARKER_CONTRAST}:1")
    print(line)


def check_animals(image, names, boxes):
    """Raise when two animals are too alike for some vision; else print the closest pair."""
    delta, a, b, vision = closest_pair(
        {name: sprite_pixels(image, box) for name, box in zip(names, boxes)}
    )
    line = f"animals: closest pair {a}/{b} under {vision}, mean CIE76 difference {delta:.1f}"
    if delta < MIN_DELTA_E:
        raise ValueError(f"{line}, below {MIN_DELTA_E}")
    print(line)
