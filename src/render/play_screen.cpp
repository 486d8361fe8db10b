// The play screen, back to front: backdrop, grid, dimming, top bar, path, buttons, banner and
// the level intro. The Editor screen shares every step but the dimming. Nothing here changes
// the game: the counters these pictures follow advance in render/animation.cpp.
#include "render/play_screen.h"

#include "app/game_state.h"
#include "input/screen_rects.h"
#include "keyboard/focus.h"
#include "puzzle/play.h"
#include "render/primitives.h"

const int PulseCountsPerPixel = 4; // the arrows slide a pixel every four counts of the pulse

// Level numbers run 1 to 100.
static int levelNumberDigits(int number) {
    return number >= 100 ? 3 : number >= 10 ? 2 : 1;
}

void drawPlayBackdrop() {
    int size = BackdropTile.rect.w;
    for (int r = BackdropFirstRow; r <= BackdropLastRow; r++) {
        for (int c = 0; c <= BackdropLastColumn; c++) {
            drawPicture(BackdropTile, {size * c - game.playScrollX / DriftCountsPerPixel,
                                       size * r + game.playScrollY / DriftCountsPerPixel});
        }
    }
}

// The TileSheet picture of a sprite column (an animal, or a Pal Mode block) in one row.
static const Picture& spritePicture(int sprite, int row) {
    if (sprite >= TilePalColumn) {
        return TilePalBlock[sprite - TilePalColumn][row];
    }
    return TileAnimal[sprite][row];
}

// A clear shows the startled face over its first frames, then the explosion's pictures, each
// for four frames; a flip shows one row of its animation every four frames.
const int StartledRow = 8;
const int ClearStartledFirst = 17;
const int ClearFramesPerPicture = 4;
const int FlipFramesPerRow = 4;

// The picture of one cell. Frames never flip or clear; an animal turns into the other kind's
// sprite halfway through its flip.
static const Picture& cellPicture(int x, int y) {
    const Cell& cell = game.cells[x][y];
    if (cell.kind == CellKind::Frame) {
        return TileFrame[(x + y) % 2];
    }
    if (cell.clearTimer >= 1 && cell.clearTimer < ClearStartledFirst) {
        return TileExplosion[cell.clearTimer / ClearFramesPerPicture];
    }
    bool turned = cell.flipTimer >= 1 && cell.flipTimer < FlipFrames / 2;
    int sprite = (cell.kind == CellKind::AnimalA) != turned ? game.spriteA : game.spriteB;
    int row = cell.flipTimer > 0 ? (FlipFrames - cell.flipTimer) / FlipFramesPerRow : 0;
    if (cell.clearTimer >= ClearStartledFirst && cell.clearTimer < ClearFrames) {
        row = StartledRow;
    }
    // After a failed move the animals left behind look up startled: the rows they spoil
    // show at a glance. The plain blocks have no startled picture and stay as they are.
    if (game.result == LevelResult::Failed && sprite < TilePalColumn) {
        row = StartledRow;
    }
    return spritePicture(sprite, row);
}

void drawGrid() {
    for (int y = 0; y < game.gridHeight; y++) {
        for (int x = 0; x < game.gridWidth; x++) {
            Point at = {game.gridOriginX + CellSize * x, game.gridOriginY + CellSize * y};
            drawPicture(TileBackground[(x + y) % 2], at);
            if (game.cells[x][y].kind != CellKind::Empty) {
                drawPicture(cellPicture(x, y), at);
            }
        }
    }
    drawGridTrim();
}

void drawGridTrim() {
    int left = game.gridOriginX - TrimWidth;
    int top = game.gridOriginY - TrimWidth;
    int right = game.gridOriginX + CellSize * game.gridWidth;
    int bottom = game.gridOriginY + CellSize * game.gridHeight;
    drawPicture(TileTrimTl, {left, top});
    drawPicture(TileTrimTr, {right, top});
    drawPicture(TileTrimBl, {left, bottom});
    drawPicture(TileTrimBr, {right, bottom});
    for (int x = 0; x < game.gridWidth; x++) {
        drawPicture(TileTrimTop, {game.gridOriginX + CellSize * x, top});
        drawPicture(TileTrimBottom, {game.gridOriginX + CellSize * x, bottom});
    }
    for (int y = 0; y < game.gridHeight; y++) {
        drawPicture(TileTrimLeft, {left, game.gridOriginY + CellSize * y});
        drawPicture(TileTrimRight, {right, game.gridOriginY + CellSize * y});
    }
}

void drawIntroDim() {
    if (game.introDimAlpha == 0) {
        return;
    }
    darkenRect(IntroDim, game.introDimAlpha);
}

void drawDecorations() {
    drawPicture(UiTray, ButtonTray);
    drawPicture(UiBarLeft, TopBarLeft);
    for (int x = TopBarMiddleFirstX; x <= TopBarMiddleLastX; x += TopBarMiddleStep) {
        drawPicture(UiBarMiddle, {x, TopBarLeft.y});
    }
    drawPicture(UiBarRight, TopBarRight);
}

// Draws the four side pieces of every path cell that the path does not leave through.
static void drawPathSides(const Picture (&pieces)[4], int offset) {
    for (int i = 0; i < game.pathLength; i++) {
        int x = game.path[i].x;
        int y = game.path[i].y;
        int px = pathPointX(i - 1), py = pathPointY(i - 1);
        int nx = pathPointX(i + 1), ny = pathPointY(i + 1);
        Point at = {game.gridOriginX + CellSize * x + offset,
                    game.gridOriginY + CellSize * y + offset};
        if (py != y - 1 && ny != y - 1) {
            drawPicture(pieces[0], at);
        }
        if (px != x + 1 && nx != x + 1) {
            drawPicture(pieces[1], at);
        }
        if (py != y + 1 && ny != y + 1) {
            drawPicture(pieces[2], at);
        }
        if (px != x - 1 && nx != x - 1) {
            drawPicture(pieces[3], at);
        }
    }
}

// One translucent arrow per path cell, along the segment entering it in the first half of the
// pulse and along the one leaving it in the second, sliding with the pulse.
static void drawPathArrows() {
    int last = game.pathLength - 1;
    int o = game.pathPulse / PulseCountsPerPixel;
    for (int i = 0; i <= last; i++) {
        int a = i;
        int b = i + 1;
        if (i == last || (i > 0 && game.pathPulse < 0)) {
            a = i - 1;
            b = i;
        }
        const PathPoint& from = game.path[a];
        const PathPoint& to = game.path[b];
        int ax = game.gridOriginX + CellSize * game.path[i].x + PathArrowInset;
        int ay = game.gridOriginY + CellSize * game.path[i].y + PathArrowInset;
        if (from.x < to.x) {
            drawPicture(UiArrowRight, {ax + o, ay});
        }
        if (from.x > to.x) {
            drawPicture(UiArrowLeft, {ax - o, ay});
        }
        if (from.y < to.y) {
            drawPicture(UiArrowDown, {ax, ay + o});
        }
        if (from.y > to.y) {
            drawPicture(UiArrowUp, {ax, ay - o});
        }
    }
}

void drawPathOverlay() {
    if (game.pathLength > 0) {
        setSheetAlpha(SheetId::TileSheet, HalfAlpha);
        drawPathSides(TilePathShadow, PathShadowOffset);
        setSheetAlpha(SheetId::TileSheet, Opaque);
        drawPathSides(TilePathEdge, PathEdgeOffset);
    }
    // The arrows are drawn opaque: their ink in a white rim stands out from every animal and
    // from Pal Mode's blocks, where at half strength they let the picture through.
    if (game.pathLength > 1) {
        drawPathArrows();
    }
}

// The ring is the grid's trim laid along the inside of the cell's edges, so that the animal in
// the middle stays in view.
void drawGridCursor() {
    if (!gridCursorShown()) {
        return;
    }
    int x = game.gridOriginX + CellSize * game.cursorX;
    int y = game.gridOriginY + CellSize * game.cursorY;
    int far = CellSize - TrimWidth;
    drawPicture(TileTrimTop, {x, y});
    drawPicture(TileTrimBottom, {x, y + far});
    drawPicture(TileTrimLeft, {x, y});
    drawPicture(TileTrimRight, {x + far, y});
}

void drawPlayButtons() {
    if (game.screenMode == ScreenMode::Editor) {
        drawButton(ButtonId::ButtonQuit, QuitButton);
        return;
    }
    bool ownRecord = game.currentPage >= 0 && game.currentPage < PageCount &&
                     game.currentLevel >= 0 && game.currentLevel < LevelsPerPage;
    if (ownRecord && game.levels[game.currentPage][game.currentLevel].state == LevelState::Solved &&
        game.result == LevelResult::Pending) {
        drawButton(ButtonId::ButtonSolve, SolveButton);
    }
    if (game.result != LevelResult::Pending) {
        drawButton(ButtonId::ButtonReplay, ReplayButton);
        drawButton(ButtonId::ButtonQuit, QuitButton);
    } else {
        drawButton(ButtonId::ButtonFlip, FlipButton);
        drawButton(ButtonId::ButtonCancel, CancelButton);
        drawButton(ButtonId::ButtonQuit, QuitButton);
    }
}

void drawResultBanner() {
    if (game.result == LevelResult::Pending) {
        return;
    }
    setSheetAlpha(SheetId::UiSheet, game.bannerAlpha);
    if (game.result == LevelResult::Complete) {
        drawPicture(UiComplete, CompleteBanner);
    } else {
        drawPicture(UiFailed, FailedBanner);
    }
    setSheetAlpha(SheetId::UiSheet, Opaque);
}

// The level number in big digits from x, most significant first.
static void drawLevelNumber(int x, int y, int number) {
    int count = levelNumberDigits(number);
    int divisor = count == 3 ? 100 : count == 2 ? 10 : 1;
    for (int i = 0; i < count; i++) {
        drawBigDigit(x + BigDigitPitch * i, y, number / divisor % 10);
        divisor /= 10;
    }
}

void drawIntroLayer() {
    int s = game.introSlide;
    int number = game.currentLevel + 1;
    int shift = IntroDigitShift * (levelNumberDigits(number) - 1);

    // Once the intro is over its group is fully transparent: nothing of it is drawn.
    if (game.introAlpha > 0) {
        setSheetAlpha(SheetId::UiSheet, game.introAlpha);
        setSheetAlpha(SheetId::TileSheet, game.introAlpha);
        setSheetAlpha(SheetId::BigDigitSheet, game.introAlpha);
        drawPicture(UiOrPlate, IntroOrPlate);
        drawPicture(UiReady, {IntroReady.x + s, IntroReady.y});
        drawPicture(spritePicture(game.spriteA, 0), IntroAnimalA);
        drawPicture(spritePicture(game.spriteB, 0), IntroAnimalB);
        if (game.screenMode == ScreenMode::Play) {
            drawPicture(UiLevel, {IntroBanner.x - shift - s, IntroBanner.y});
            drawLevelNumber(IntroDigitX - shift - s, IntroBanner.y, number);
        }
        setSheetAlpha(SheetId::BigDigitSheet, Opaque);
        setSheetAlpha(SheetId::UiSheet, Opaque);
        setSheetAlpha(SheetId::TileSheet, Opaque);
    }

    if (game.screenMode != ScreenMode::Play || game.panelOpen) {
        return;
    }
    if (game.headerAlpha == 0) {
        return; // the header is invisible while the intro holds
    }
    int h = game.headerSlide;
    setSheetAlpha(SheetId::UiSheet, game.headerAlpha);
    setSheetAlpha(SheetId::BigDigitSheet, game.headerAlpha);
    drawPicture(UiLevel, {HeaderBanner.x + h, HeaderBanner.y});
    drawLevelNumber(HeaderDigitX + h, HeaderBanner.y, number);
    setSheetAlpha(SheetId::UiSheet, Opaque);
    setSheetAlpha(SheetId::BigDigitSheet, Opaque);
}
