// The play screen, back to front: backdrop, grid, dimming, top bar, path, buttons, banner and
// the level intro. The Editor screen shares every step but the dimming.
#include "render/play_screen.h"

#include "app/frame.h"
#include "app/game_state.h"
#include "audio/sound.h"
#include "puzzle/play.h"
#include "render/primitives.h"

// Where the level intro's group rests; the number's digits follow the banner 24 px apart.
const int IntroBannerX = 67, IntroBannerY = 145;
const int IntroDigitX = 155;
// Each digit beyond the first moves the intro's banner and number 12 px left, so the group
// stays centred over the grid.
const int IntroDigitShift = 12;
// The level header in the top bar where it stands, unseen, while the intro holds; over the
// intro's last 16 frames it slides 128 px left, to rest with its banner at 16, its digits at 106.
const int HeaderBannerX = 144, HeaderDigitX = 234, HeaderY = 15;
const int DigitWidth = 24;
// The intro dims the screen, holds, then fades out over its last 16 frames.
const int IntroFadeInEnd = 128, IntroHoldEnd = 832;

void drawPlayBackdrop() {
    game.playScrollX += 1;
    if (game.playScrollX > 128) {
        game.playScrollX -= 128;
    }
    game.playScrollY += 2;
    if (game.playScrollY > 128) {
        game.playScrollY -= 128;
    }
    for (int r = 1; r <= 10; r++) {
        for (int c = 0; c <= 10; c++) {
            blitSheet(BackdropSheet, 0, 89, 32, 32, 32 * c - game.playScrollX / 4,
                      32 * r + game.playScrollY / 4);
        }
    }
}

// The TileSheet picture of one cell: column and row on the 23-pixel grid, or an explosion
// frame once its clear has passed the startled face.
static void drawCell(int x, int y, int px, int py) {
    const Cell& cell = game.cells[x][y];
    int column = 0;
    int row = 0;
    bool turned = cell.flipTimer >= 1 && cell.flipTimer <= 15;
    if (cell.kind == Frame) {
        column = 7 + (x + y) % 2;
        row = 1;
    } else if (cell.kind == AnimalA) {
        column = turned ? game.spriteB : game.spriteA;
    } else if (cell.kind == AnimalB) {
        column = turned ? game.spriteA : game.spriteB;
    }
    if (cell.flipTimer > 0) {
        row = (32 - cell.flipTimer) / 4;
    }
    if (cell.clearTimer >= 17 && cell.clearTimer <= 31) {
        row = 8;
    } else if (cell.clearTimer >= 1 && cell.clearTimer <= 16) {
        blitSheet(TileSheet, CellSize * (cell.clearTimer / 4), 208, CellSize, CellSize, px, py);
        return;
    }
    blitSheet(TileSheet, CellSize * column, CellSize * row, CellSize, CellSize, px, py);
}

void drawGrid() {
    for (int y = 0; y < game.gridHeight; y++) {
        for (int x = 0; x < game.gridWidth; x++) {
            int px = game.gridOriginX + CellSize * x;
            int py = game.gridOriginY + CellSize * y;
            blitSheet(TileSheet, CellSize * (7 + (x + y) % 2), 0, CellSize, CellSize, px, py);
            if (game.cells[x][y].kind != Empty) {
                drawCell(x, y, px, py);
            }
        }
    }
    drawGridTrim();
}

void drawGridTrim() {
    int gx = game.gridOriginX;
    int gy = game.gridOriginY;
    int right = gx + CellSize * game.gridWidth;
    int bottom = gy + CellSize * game.gridHeight;
    blitSheet(TileSheet, 161, 46, 3, 3, gx - 3, gy - 3);
    blitSheet(TileSheet, 187, 46, 3, 3, right, gy - 3);
    blitSheet(TileSheet, 161, 72, 3, 3, gx - 3, bottom);
    blitSheet(TileSheet, 187, 72, 3, 3, right, bottom);
    for (int x = 0; x < game.gridWidth; x++) {
        blitSheet(TileSheet, 164, 46, 23, 3, gx + CellSize * x, gy - 3);
        blitSheet(TileSheet, 164, 72, 23, 3, gx + CellSize * x, bottom);
    }
    for (int y = 0; y < game.gridHeight; y++) {
        blitSheet(TileSheet, 161, 49, 3, 23, gx - 3, gy + CellSize * y);
        blitSheet(TileSheet, 187, 49, 3, 23, right, gy + CellSize * y);
    }
}

void drawIntroDim() {
    if (game.introTimer == IntroDone) {
        return;
    }
    int alpha = game.introTimer <= IntroHoldEnd ? 127 : 959 - game.introTimer;
    darkenRect(0, 60, 300, 300, alpha);
}

void drawDecorations() {
    blitSheet(UiSheet, 0, 42, 57, 45, 245, 63);
    blitSheet(UiSheet, 150, 0, 100, 67, 0, 0);
    for (int x = 48; x <= 240; x += 48) {
        blitSheet(UiSheet, 154, 0, 100, 67, x, 0);
    }
    blitSheet(UiSheet, 156, 0, 100, 67, 198, 0);
}

// Draws the four side pieces of every path cell that the path does not leave through: the
// pieces of one colour lie 27 px apart on the TileSheet, top, right, bottom, left.
static void drawPathSides(int pieceY, int offset) {
    for (int i = 0; i < game.pathLength; i++) {
        int x = game.path[i].x;
        int y = game.path[i].y;
        int px = pathPointX(i - 1), py = pathPointY(i - 1);
        int nx = pathPointX(i + 1), ny = pathPointY(i + 1);
        int bx = game.gridOriginX + CellSize * x + offset;
        int by = game.gridOriginY + CellSize * y + offset;
        if (py != y - 1 && ny != y - 1) {
            blitSheet(TileSheet, 207, pieceY, 27, 27, bx, by);
        }
        if (px != x + 1 && nx != x + 1) {
            blitSheet(TileSheet, 207, pieceY + 27, 27, 27, bx, by);
        }
        if (py != y + 1 && ny != y + 1) {
            blitSheet(TileSheet, 207, pieceY + 54, 27, 27, bx, by);
        }
        if (px != x - 1 && nx != x - 1) {
            blitSheet(TileSheet, 207, pieceY + 81, 27, 27, bx, by);
        }
    }
}

// One translucent arrow per path cell, along the segment entering it in the first half of the
// pulse and along the one leaving it in the second, sliding with the pulse.
static void drawPathArrows() {
    int last = game.pathLength - 1;
    int o = game.pathPulse / 4;
    for (int i = 0; i <= last; i++) {
        int a = i;
        int b = i + 1;
        if (i == last || (i > 0 && game.pathPulse < 0)) {
            a = i - 1;
            b = i;
        }
        const PathPoint& from = game.path[a];
        const PathPoint& to = game.path[b];
        int ax = game.gridOriginX + CellSize * game.path[i].x + 7;
        int ay = game.gridOriginY + CellSize * game.path[i].y + 7;
        if (from.x < to.x) {
            blitSheet(UiSheet, 106, 72, 10, 10, ax + o, ay);
        }
        if (from.x > to.x) {
            blitSheet(UiSheet, 96, 72, 10, 10, ax - o, ay);
        }
        if (from.y < to.y) {
            blitSheet(UiSheet, 106, 82, 10, 10, ax, ay + o);
        }
        if (from.y > to.y) {
            blitSheet(UiSheet, 96, 82, 10, 10, ax, ay - o);
        }
    }
}

void drawPathOverlay() {
    game.pathPulse += 1;
    if (game.pathPulse > 46) {
        game.pathPulse -= 96;
    }
    if (game.pathLength > 0) {
        setSheetAlpha(TileSheet, 128);
        drawPathSides(108, 1);
        setSheetAlpha(TileSheet, 255);
        drawPathSides(0, -2);
    }
    if (game.pathLength > 1) {
        setSheetAlpha(UiSheet, 128);
        drawPathArrows();
        setSheetAlpha(UiSheet, 255);
    }
}

// A button drawn where its click rectangle lies, so drawing and hit testing share one place.
static void drawButtonAt(int row, const int rect[4]) {
    drawButton(row, rect[0], rect[1]);
}

void drawPlayButtons() {
    if (game.screenMode == Editor) {
        drawButtonAt(ButtonQuit, QuitButton);
        return;
    }
    bool ownRecord = game.currentPage >= 0 && game.currentPage < PageCount &&
                     game.currentLevel >= 0 && game.currentLevel < LevelsPerPage;
    if (ownRecord && game.levels[game.currentPage][game.currentLevel].state == Solved &&
        game.result == 0) {
        drawButtonAt(ButtonSolve, SolveButton);
    }
    if (game.result != 0) {
        drawButtonAt(ButtonReplay, ReplayButton);
        drawButtonAt(ButtonQuit, QuitButton);
    } else {
        drawButtonAt(ButtonFlip, FlipButton);
        drawButtonAt(ButtonCancel, CancelButton);
        drawButtonAt(ButtonQuit, QuitButton);
    }
}

void drawResultBanner() {
    if (game.result == 0) {
        game.bannerAlpha = 0;
        return;
    }
    if (game.bannerAlpha < 255) {
        game.bannerAlpha += 8;
        if (game.bannerAlpha > 255) {
            game.bannerAlpha = 255;
        }
    }
    setSheetAlpha(UiSheet, game.bannerAlpha);
    if (game.result == 1) {
        blitSheet(UiSheet, 0, 129, 176, 31, 35, 177);
    } else {
        blitSheet(UiSheet, 0, 160, 107, 31, 70, 177);
    }
    setSheetAlpha(UiSheet, 255);
}

// Level numbers run 1 to 100; the number is drawn in big digits from x, most significant first.
static int digitCount(int number) {
    return number >= 100 ? 3 : number >= 10 ? 2 : 1;
}

static void drawLevelNumber(int x, int y, int number) {
    int count = digitCount(number);
    int divisor = count == 3 ? 100 : count == 2 ? 10 : 1;
    for (int i = 0; i < count; i++) {
        drawBigDigit(x + DigitWidth * i, y, number / divisor % 10);
        divisor /= 10;
    }
}

void drawIntroLayer() {
    if (game.introTimer < IntroDone) {
        game.introTimer += 8;
    }
    int t = game.introTimer;
    if (t == 64) {
        playSound(Intro);
    }
    if (t < IntroFadeInEnd) {
        game.introSlide = IntroFadeInEnd - t;
        game.introAlpha = 2 * t;
    } else if (t <= IntroHoldEnd) {
        game.introSlide = 0;
        game.introAlpha = 255;
    } else {
        game.introSlide = IntroHoldEnd - t;
        game.introAlpha = 2 * (IntroDone - t);
    }
    int s = game.introSlide;
    int number = game.currentLevel + 1;
    int shift = IntroDigitShift * (digitCount(number) - 1);

    // Once the intro is over its group is fully transparent: nothing of it is drawn.
    if (game.introAlpha > 0) {
        setSheetAlpha(UiSheet, game.introAlpha);
        setSheetAlpha(TileSheet, game.introAlpha);
        setSheetAlpha(BigDigitSheet, game.introAlpha);
        blitSheet(UiSheet, 114, 209, 142, 47, 52, 168);
        blitSheet(UiSheet, 0, 191, 84, 26, 81 + s, 220);
        blitSheet(TileSheet, CellSize * game.spriteA, 0, CellSize, CellSize, 80, 181);
        blitSheet(TileSheet, CellSize * game.spriteB, 0, CellSize, CellSize, 143, 181);
        if (game.screenMode == Play) {
            blitSheet(UiSheet, 0, 217, 88, 32, IntroBannerX - shift - s, IntroBannerY);
            drawLevelNumber(IntroDigitX - shift - s, IntroBannerY, number);
        }
        setSheetAlpha(BigDigitSheet, 255);
        setSheetAlpha(UiSheet, 255);
        setSheetAlpha(TileSheet, 255);
    }

    if (game.screenMode != Play || game.panelOpen != 0) {
        return;
    }
    if (t <= IntroHoldEnd) {
        game.headerSlide = 0;
        game.headerAlpha = 0;
    } else {
        game.headerSlide = IntroHoldEnd - t;
        game.headerAlpha = 2 * t - 1665;
    }
    if (game.headerAlpha == 0) {
        return; // the header is invisible while the intro holds
    }
    int h = game.headerSlide;
    setSheetAlpha(UiSheet, game.headerAlpha);
    setSheetAlpha(BigDigitSheet, game.headerAlpha);
    blitSheet(UiSheet, 0, 217, 88, 32, HeaderBannerX + h, HeaderY);
    drawLevelNumber(HeaderDigitX + h, HeaderY, number);
    setSheetAlpha(UiSheet, 255);
    setSheetAlpha(BigDigitSheet, 255);
}
