// The title screen: a drifting tiled backdrop, the logo, the credit strip, the Puzzle and
// Design buttons and the Pal Mode toggle, all from the backdrop sheet.
#include "menu/menu_screen.h"

#include "app/game_state.h"
#include "input/screen_rects.h"
#include "render/primitives.h"

#include <cstdio>

// A picture whose failed blit is written to standard error; drawing goes on either way.
static void drawReported(const Picture& picture, Point at) {
    if (drawPicture(picture, at) == Refused) {
        std::fprintf(stderr, "BlitSurface error: %s\n",
                     game.platform.errorText ? game.platform.errorText() : "");
    }
}

void drawMenu() {
    int size = BackdropTile.rect.w;
    for (int row = MenuTileFirst; row <= MenuTileLast; row++) {
        for (int col = MenuTileFirst; col <= MenuTileLast; col++) {
            drawReported(BackdropTile, {col * size + game.menuScrollX / DriftCountsPerPixel,
                                        row * size + game.menuScrollY / DriftCountsPerPixel});
        }
    }

    drawReported(BackdropLogo, MenuLogo);
    // The strip's rectangle reaches one row past the sheet; the blit clips it.
    drawReported(BackdropCredit, MenuCredit);

    drawReported(game.menuHoverPuzzle ? BackdropPuzzleHi : BackdropPuzzle, PuzzlePicture);
    drawReported(game.menuHoverDesign ? BackdropDesignHi : BackdropDesign, DesignPicture);

    drawPicture(game.palMode ? BackdropPalOn : BackdropPalOff, cornerOf(PalToggleHit));
}
