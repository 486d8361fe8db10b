"""Pixel masks and painting for velmora's interface art.

A picture is built from boolean masks (numpy arrays indexed [y, x]) that are
grown, shifted and combined, then painted in named palette colours onto a
sheet, which is an RGB array of shape (height, width, 3). Nothing here blends
or smooths: every pixel ends up exactly one palette colour.
"""

import numpy as np

from palette import COLOURS, KEY


def new_canvas(width, height):
    """An RGB sheet of the given size, all colour key."""
    canvas = np.empty((height, width, 3), np.uint8)
    canvas[:, :] = KEY
    return canvas


def grid_mask(rows):
    """A mask from text rows: every character but '.' is set."""
    return np.array([[ch != "." for ch in row] for row in rows], bool)


def blank(width, height):
    return np.zeros((height, width), bool)


def scale(mask, sx, sy=None):
    """Each pixel becomes an sx by sy block."""
    sy = sx if sy is None else sy
    return np.repeat(np.repeat(mask, sy, axis=0), sx, axis=1)


def pad(mask, left, top, right, bottom):
    return np.pad(mask, ((top, bottom), (left, right)))


def shift(mask, dx, dy):
    """The mask moved by (dx, dy) inside the same frame; what leaves the frame is lost."""
    h, w = mask.shape
    out = np.zeros_like(mask)
    xs, xd = (0, dx) if dx >= 0 else (-dx, 0)
    ys, yd = (0, dy) if dy >= 0 else (-dy, 0)
    cw, ch = w - abs(dx), h - abs(dy)
    if cw > 0 and ch > 0:
        out[yd : yd + ch, xd : xd + cw] = mask[ys : ys + ch, xs : xs + cw]
    return out


def dilate(mask, steps=1, diagonal=True):
    """Grow the mask by whole pixels; diagonal growth gives square corners."""
    out = mask.copy()
    for _ in range(steps):
        grown = out.copy()
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            grown |= shift(out, dx, dy)
        if diagonal:
            for dx, dy in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
                grown |= shift(out, dx, dy)
        out = grown
    return out


def erode(mask, steps=1, diagonal=False):
    """Shrink the mask; the frame's border counts as outside."""
    padded = np.pad(mask, steps)
    return ~dilate(~padded, steps, diagonal)[steps:-steps, steps:-steps]


def ring(mask, diagonal=True):
    """The one-pixel band just outside the mask."""
    return dilate(mask, 1, diagonal) & ~mask


def lit_edge(mask):
    """Pixels of the mask whose upper or left neighbour lies outside it."""
    return mask & ~(shift(mask, 0, 1) & shift(mask, 1, 0))


def shade_edge(mask):
    """Pixels of the mask whose lower or right neighbour lies outside it."""
    return mask & ~(shift(mask, 0, -1) & shift(mask, -1, 0))


def top_edge(mask):
    return mask & ~shift(mask, 0, 1)


def bottom_edge(mask):
    return mask & ~shift(mask, 0, -1)


def chamfer(mask):
    """Cut the outermost pixel of every convex corner, which rounds blocky shapes."""
    up, down = shift(mask, 0, 1), shift(mask, 0, -1)
    left, right = shift(mask, 1, 0), shift(mask, -1, 0)
    corner = (~up & ~left) | (~up & ~right) | (~down & ~left) | (~down & ~right)
    thin = (~up & ~down) | (~left & ~right)
    return mask & ~(corner & ~thin)


def rect(width, height, x, y, w, h):
    m = blank(width, height)
    m[max(y, 0) : y + h, max(x, 0) : x + w] = True
    return m


def rounded_rect(width, height, radius, x=0, y=0, w=None, h=None):
    """A rectangle whose corners are cut to quarter circles of the given radius."""
    w = width - x if w is None else w
    h = height - y if h is None else h
    m = rect(width, height, x, y, w, h)
    if radius <= 0:
        return m
    ys, xs = np.mgrid[0:height, 0:width]
    cx = np.clip(xs + 0.5, x + radius, x + w - radius)
    cy = np.clip(ys + 0.5, y + radius, y + h - radius)
    inside = (xs + 0.5 - cx) ** 2 + (ys + 0.5 - cy) ** 2 <= radius * radius + 0.25
    return m & inside


def polygon(width, height, points):
    """Pixels whose centres lie inside the polygon (even-odd rule)."""
    ys, xs = np.mgrid[0:height, 0:width]
    px, py = xs + 0.5, ys + 0.5
    inside = np.zeros((height, width), bool)
    n = len(points)
    for i in range(n):
        x1, y1 = points[i]
        x2, y2 = points[(i + 1) % n]
        if y1 == y2:
            continue
        crosses = (py >= min(y1, y2)) & (py < max(y1, y2))
        xcross = x1 + (py - y1) * (x2 - x1) / (y2 - y1)
        inside ^= crosses & (px < xcross)
    return inside


def rows_between(mask, top, bottom):
    """The part of the mask in rows top..bottom-1."""
    out = np.zeros_like(mask)
    out[max(top, 0) : bottom] = mask[max(top, 0) : bottom]
    return out


def paint(canvas, mask, colour, x=0, y=0):
    """Paint colour (a palette name) wherever mask is set, the mask's corner at (x, y)."""
    h, w = mask.shape
    ch, cw = canvas.shape[:2]
    x0, y0 = max(x, 0), max(y, 0)
    x1, y1 = min(x + w, cw), min(y + h, ch)
    if x0 >= x1 or y0 >= y1:
        return
    sub = mask[y0 - y : y1 - y, x0 - x : x1 - x]
    canvas[y0:y1, x0:x1][sub] = COLOURS[colour]


def paint_layers(canvas, layers, x=0, y=0):
    """Paint a list of (mask, colour) in order."""
    for mask, colour in layers:
        paint(canvas, mask, colour, x, y)


def vertical_bands(mask, bands):
    """Split a mask into horizontal bands from its own top row.

    bands is a list of (fraction, colour): each band reaches down to that fraction
    of the mask's height; the last band takes the rest.
    """
    ys = np.nonzero(mask.any(axis=1))[0]
    top, height = int(ys.min()), int(ys.max() - ys.min() + 1)
    layers, start = [], top
    for i, (fraction, colour) in enumerate(bands):
        end = top + height if i == len(bands) - 1 else top + int(round(fraction * height))
        layers.append((rows_between(mask, start, end), colour))
        start = end
    return layers
