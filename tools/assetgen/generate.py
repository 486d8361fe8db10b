#!/usr/bin/env python3
"""Build every asset of velmora: the sprite sheets, the window icon, the sound effects,
the desktop icons, a review picture of each sheet and the C++ header that names every
picture.

    python3 tools/assetgen/generate.py

works from any directory: outputs always go to the repository's assets/ folder.
The same sources always give the same bytes, so CI can regenerate and compare.
"""

import os
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parents[1]
sys.path.insert(0, str(HERE))

from PIL import Image  # noqa: E402

import common  # noqa: E402
import icons  # noqa: E402
import sheet_header  # noqa: E402
import sounds  # noqa: E402
import tiles  # noqa: E402
import ui_art  # noqa: E402

ART_MODULES = (ui_art, tiles)


def main():
    os.chdir(ROOT)
    assets = Path("assets")
    for module in (ui_art, tiles, sounds, icons):
        module.build(assets)
    for module in ART_MODULES:
        for sheet, rects in module.RECTS.items():
            with Image.open(assets / "sheets" / f"{sheet}.bmp") as image:
                common.save_preview(image, rects, assets / "preview" / f"{sheet}.png")
    sheet_header.build(Path("src/render/sheet_rects.h"))


if __name__ == "__main__":
    main()
