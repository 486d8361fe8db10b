// The title screen: a drifting tiled backdrop, the logo, the credit strip, the Puzzle and
// Design buttons and the Pal Mode toggle, all from the backdrop sheet.
#include "menu/menu_screen.h"

#include "app/game_state.h"
#include "input/screen_rects.h"
#include "render/primitives.h"

#include <cstdio>

void drawMenu() {
    int size = BackdropTile.rect.w;
    for (int row = MenuTileFirst; row <= MenuTileLast; row++) {
        for (int col = MenuTileFirst; col <= MenuTileLast; col++) {
            drawPictureReported(BackdropTile,
                                {col * size + game.menuScrollX / DriftCountsPerPixel,
                                 row * size + game.menuScrollY / DriftCountsPerPixel});
        }
    }

    drawPictureReported(BackdropLogo, MenuLogo);
    // The strip's rectangle reaches one row past the sheet; the blit clips it. The Pal Mode
    // tooltip runs across the credit's corner: while it shows, it stands alone there.
    if (!game.tooltipOn) {
        drawPictureReported(BackdropCredit, MenuCredit);
    }

    drawPictureReported(game.menuHoverPuzzle ? BackdropPuzzleHi : BackdropPuzzle, PuzzlePicture);
    drawPictureReported(game.menuHoverDesign ? BackdropDesignHi : BackdropDesign, DesignPicture);

    drawPicture(game.palMode ? BackdropPalOn : BackdropPalOff, cornerOf(PalToggleHit));
}
