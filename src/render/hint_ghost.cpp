// The hint's ghost, drawn translucent between the grid and the player's path so that the
// animals stay in sight and the path being drawn lies over it.
#include "render/hint_ghost.h"

#include "app/game_state.h"
#include "hint/hint.h"
#include "render/primitives.h"

// A flat light cell background, washed over each ghost cell.
const int WashX = 161, WashY = 0;
const int WashAlpha = 96;
// The yellow path sides around the chain of ghost cells, faint, and the black ones all round
// the cell where the path starts.
const int SideX = 207, YellowY = 0, BlackY = 108, SideStep = 27, SideSize = 27;
const int OutlineAlpha = 160, RingAlpha = 208;
// The path arrows, still, one in each cell pointing on along the path.
const int ArrowAlpha = 144;

static int cellX(int x) {
    return game.gridOriginX + CellSize * x;
}

static int cellY(int y) {
    return game.gridOriginY + CellSize * y;
}

// The sides of ghost cell i that do not lead on to the cell before or after it: top, right,
// bottom, left.
static void drawOpenSides(const PathPoint* points, int shown, int i, int pieceY) {
    static const int sides[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    for (int side = 0; side < 4; side++) {
        int x = points[i].x + sides[side][0];
        int y = points[i].y + sides[side][1];
        bool before = i > 0 && points[i - 1].x == x && points[i - 1].y == y;
        bool after = i + 1 < shown && points[i + 1].x == x && points[i + 1].y == y;
        if (!before && !after) {
            blitSheet(TileSheet, SideX, pieceY + SideStep * side, SideSize, SideSize,
                      cellX(points[i].x) - 2, cellY(points[i].y) - 2);
        }
    }
}

static void drawArrow(PathPoint from, PathPoint to, PathPoint at) {
    int sx = 0, sy = 0;
    if (to.x > from.x) {
        sx = 106, sy = 72;
    } else if (to.x < from.x) {
        sx = 96, sy = 72;
    } else if (to.y > from.y) {
        sx = 106, sy = 82;
    } else {
        sx = 96, sy = 82;
    }
    blitSheet(UiSheet, sx, sy, 10, 10, cellX(at.x) + 7, cellY(at.y) + 7);
}

void drawHintGhost() {
    int shown = hintShownPoints();
    if (shown == 0) {
        return;
    }
    const PathPoint* points = game.hintPath;
    setSheetAlpha(TileSheet, WashAlpha);
    for (int i = 0; i < shown; i++) {
        blitSheet(TileSheet, WashX, WashY, CellSize, CellSize, cellX(points[i].x),
                  cellY(points[i].y));
    }
    setSheetAlpha(TileSheet, OutlineAlpha);
    for (int i = 0; i < shown; i++) {
        drawOpenSides(points, shown, i, YellowY);
    }
    setSheetAlpha(TileSheet, RingAlpha);
    for (int side = 0; side < 4; side++) {
        blitSheet(TileSheet, SideX, BlackY + SideStep * side, SideSize, SideSize,
                  cellX(points[0].x) - 2, cellY(points[0].y) - 2);
    }
    setSheetAlpha(TileSheet, 255);
    if (game.hintLength > 1) {
        setSheetAlpha(UiSheet, ArrowAlpha);
        for (int i = 0; i < shown; i++) {
            bool last = i == game.hintLength - 1;
            drawArrow(points[last ? i - 1 : i], points[last ? i : i + 1], points[i]);
        }
        setSheetAlpha(UiSheet, 255);
    }
}
