"""Shared helpers of the asset generator: pixel grids, 8-bit BMP output, previews.

Everything here is deterministic: the same input pixels always give the same
bytes, so the committed assets can be regenerated and compared in CI.
"""

import struct
from pathlib import Path

from PIL import Image, ImageDraw

from palette import COLOURS, KEY


def new_sheet(width, height):
    """A sheet of the given size, all colour key."""
    return Image.new("RGB", (width, height), KEY)


def paint_grid(image, x, y, rows, legend):
    """Paint a text pixel grid onto image with its top-left corner at (x, y).

    rows is a list of equal-length strings; legend maps each character to a
    palette colour name. '.' is always transparent (left as it is).
    """
    for dy, row in enumerate(rows):
        for dx, ch in enumerate(row):
            if ch == ".":
                continue
            image.putpixel((x + dx, y + dy), COLOURS[legend[ch]])


def grid_rows(text):
    """Split a triple-quoted pixel grid into rows, dropping blank edge lines."""
    rows = [line.strip() for line in text.strip("\n").splitlines()]
    widths = {len(r) for r in rows}
    if len(widths) != 1:
        raise ValueError(f"ragged pixel grid: widths {sorted(widths)}")
    return rows


def save_bmp8(image, path):
    """Write image as an uncompressed 8-bit BMP whose colour table holds exactly its colours.

    The colour key comes first when the image uses it; the other colours follow
    sorted by RGB value, so the table never depends on painting order.
    """
    image = image.convert("RGB")
    width, height = image.size
    pixels = list(image.getdata())
    colours = sorted(set(pixels))
    if len(colours) > 256:
        raise ValueError(f"{path}: {len(colours)} colours do not fit an 8-bit table")
    if KEY in colours:
        colours.remove(KEY)
        colours.insert(0, KEY)
    index = {c: i for i, c in enumerate(colours)}
    stride = (width + 3) & ~3
    body = bytearray()
    for row in range(height - 1, -1, -1):
        line = bytes(index[p] for p in pixels[row * width : (row + 1) * width])
        body += line + b"\0" * (stride - width)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in colours)
    offset = 14 + 40 + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(body), 0, 0, offset)
    info = struct.pack(
        "<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(body), 2835, 2835, len(colours), 0
    )
    Path(path).parent.mkdir(parents=True, exist_ok=True)
    Path(path).write_bytes(header + info + table + bytes(body))


def save_preview(image, rects, path, scale=3):
    """Write a review picture: the sheet at scale on a neutral grey, rectangles outlined and named.

    rects is a list of (name, x, y, w, h) in sheet pixels.
    """
    width, height = image.size
    big = image.convert("RGB").resize((width * scale, height * scale), Image.NEAREST)
    keyed = Image.new("RGB", big.size, (128, 128, 128))
    mask = Image.new("L", big.size, 0)
    mask.putdata([0 if p == KEY else 255 for p in big.getdata()])
    keyed.paste(big, (0, 0), mask)
    draw = ImageDraw.Draw(keyed)
    for name, x, y, w, h in rects:
        box = [x * scale, y * scale, (x + w) * scale - 1, (y + h) * scale - 1]
        draw.rectangle(box, outline=(255, 0, 255))
        draw.text((x * scale + 2, y * scale + 1), name, fill=(255, 255, 255))
    Path(path).parent.mkdir(parents=True, exist_ok=True)
    keyed.save(path, optimize=False)
