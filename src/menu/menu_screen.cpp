// The title screen: a drifting tiled backdrop, the logo, the credit strip, the Puzzle and
// Design buttons and the Pal Mode toggle, all from the backdrop sheet.
#include "menu/menu_screen.h"

#include "app/game_state.h"
#include "audio/sound.h"
#include "input/input.h"
#include "menu/menu.h"
#include "render/primitives.h"

#include <cstdio>

const int DriftStep = 2;     // counts per frame; four counts make one pixel
const int DriftPeriod = 128; // counts until the 32-pixel tile pattern repeats

// A blit whose failure is written to standard error; drawing goes on either way.
static void blitReported(int sx, int sy, int w, int h, int dx, int dy) {
    if (blitSheet(BackdropSheet, sx, sy, w, h, dx, dy) < 0) {
        std::fprintf(stderr, "BlitSurface error: %s\n",
                     game.platform.errorText ? game.platform.errorText() : "");
    }
}

// A menu button: highlighted while the mouse is over it, with one Select sound as it arrives.
static void drawMenuButton(const int hover[4], int* latch, int normalY, int highlightedY, int y) {
    int sy = normalY;
    if (hitRect(hover[0], hover[1], hover[2], hover[3])) {
        if (*latch == 0) {
            playSound(Select);
        }
        *latch = 1;
        sy = highlightedY;
    } else {
        *latch = 0;
    }
    blitReported(0, sy, 136, 33, 82, y);
}

void drawMenu() {
    game.menuScrollX += DriftStep;
    if (game.menuScrollX > DriftPeriod) {
        game.menuScrollX -= DriftPeriod;
    }
    game.menuScrollY += DriftStep;
    if (game.menuScrollY > DriftPeriod) {
        game.menuScrollY -= DriftPeriod;
    }
    // 11 x 11 tiles cover the window at every offset from 0 to 32 pixels.
    for (int row = -1; row <= 9; row++) {
        for (int col = -1; col <= 9; col++) {
            blitReported(0, 89, 32, 32, col * 32 + game.menuScrollX / 4,
                         row * 32 + game.menuScrollY / 4);
        }
    }

    blitReported(0, 0, 246, 89, 27, 20);
    // The strip's rectangle reaches one row past the sheet; the blit clips it.
    blitReported(0, 322, 154, 29, 175, 280);

    drawMenuButton(PuzzleHit, &game.menuHoverPuzzle, 154, 121, 140);
    drawMenuButton(DesignHit, &game.menuHoverDesign, 220, 187, 180);

    blitSheet(BackdropSheet, 32, 89 + 11 * game.palMode, 49, 10, 10, 297);
}
