// The hint's ghost, drawn translucent between the grid and the player's path so that the
// animals stay in sight and the path being drawn lies over it.
#include "render/hint_ghost.h"

#include "app/game_state.h"
#include "hint/hint.h"
#include "input/screen_rects.h"
#include "render/primitives.h"

// A flat light cell background washed over each ghost cell; the yellow path sides faint
// around the chain of ghost cells, and the black ones all round the cell where it starts; a
// still arrow in each cell pointing on along the path.
const int WashAlpha = 96, OutlineAlpha = 160, RingAlpha = 208, ArrowAlpha = 144;

static Point cellCorner(PathPoint p, int offset) {
    return {game.gridOriginX + CellSize * p.x + offset, game.gridOriginY + CellSize * p.y + offset};
}

// The sides of ghost cell i that do not lead on to the cell before or after it, in the order
// of the pieces: top, right, bottom, left.
static void drawOpenSides(const PathPoint* points, int shown, int i, const Picture* pieces) {
    static const int sides[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    for (int side = 0; side < 4; side++) {
        int x = points[i].x + sides[side][0];
        int y = points[i].y + sides[side][1];
        bool before = i > 0 && points[i - 1].x == x && points[i - 1].y == y;
        bool after = i + 1 < shown && points[i + 1].x == x && points[i + 1].y == y;
        if (!before && !after) {
            drawPicture(pieces[side], cellCorner(points[i], PathEdgeOffset));
        }
    }
}

static const Picture& arrowFor(PathPoint from, PathPoint to) {
    if (to.x > from.x) {
        return UiArrowRight;
    }
    if (to.x < from.x) {
        return UiArrowLeft;
    }
    return to.y > from.y ? UiArrowDown : UiArrowUp;
}

void drawHintGhost() {
    int shown = hintShownPoints();
    if (shown == 0) {
        return;
    }
    const PathPoint* points = game.hintPath;
    setSheetAlpha(SheetId::TileSheet, WashAlpha);
    for (int i = 0; i < shown; i++) {
        drawPicture(TileBackground[0], cellCorner(points[i], 0));
    }
    setSheetAlpha(SheetId::TileSheet, OutlineAlpha);
    for (int i = 0; i < shown; i++) {
        drawOpenSides(points, shown, i, TilePathEdge);
    }
    setSheetAlpha(SheetId::TileSheet, RingAlpha);
    for (const Picture& side : TilePathShadow) {
        drawPicture(side, cellCorner(points[0], PathEdgeOffset));
    }
    setSheetAlpha(SheetId::TileSheet, Opaque);
    if (game.hintLength > 1) {
        setSheetAlpha(SheetId::UiSheet, ArrowAlpha);
        for (int i = 0; i < shown; i++) {
            bool last = i == game.hintLength - 1;
            const Picture& arrow = arrowFor(points[last ? i - 1 : i], points[last ? i : i + 1]);
            drawPicture(arrow, cellCorner(points[i], PathArrowInset));
        }
        setSheetAlpha(SheetId::UiSheet, Opaque);
    }
}
