// The play logic of a frame and the player's path: hover cell, the input gate, the buttons
// that act on the path or the level, extension by whole free runs and shortening back along
// the final straight run.
#include "puzzle/play.h"

#include "audio/sound.h"
#include "input/input.h"
#include "input/refuse.h"
#include "input/screen_rects.h"
#include "progress/level_table.h"
#include "puzzle/grid.h"

#include <cstdlib>

static bool mouseIn(const Rect& rect) {
    return hitRect(rect);
}

static bool mouseInGrid() {
    return hitRect(game.gridOriginX, game.gridOriginY, CellSize * game.gridWidth,
                   CellSize * game.gridHeight);
}

static int clampInto(int value, int size) {
    return value < 0 ? 0 : value > size - 1 ? size - 1 : value;
}

bool pathContains(int x, int y) {
    for (int i = 0; i < game.pathLength; i++) {
        if (game.path[i].x == x && game.path[i].y == y) {
            return true;
        }
    }
    return false;
}

// Cells in a straight run from one end to the other, both included.
static int runCells(int x0, int y0, int x1, int y1) {
    int across = std::abs(x1 - x0);
    int down = std::abs(y1 - y0);
    return (across > down ? across : down) + 1;
}

bool segmentBlocked(int x0, int y0, int x1, int y1, int dx, int dy) {
    int count = runCells(x0, y0, x1, y1);
    for (int i = 0; i < count; i++) {
        if (pathContains(x0 + i * dx, y0 + i * dy)) {
            return true;
        }
    }
    return false;
}

void appendSegment(int x0, int y0, int x1, int y1, int dx, int dy) {
    playSound(SoundId::SecondClick);
    int count = runCells(x0, y0, x1, y1);
    for (int i = 0; i < count && game.pathLength < MaxPathLength; i++) {
        game.path[game.pathLength] = {x0 + i * dx, y0 + i * dy};
        game.pathLength++;
    }
}

void truncatePathAt(int x, int y) {
    int n = game.pathLength;
    if (n <= 1) {
        return;
    }
    // The last point is not searched: a click on it changes nothing.
    int b = 0;
    while (b < n - 1 && !(game.path[b].x == x && game.path[b].y == y)) {
        b++;
    }
    if (b == n - 1) {
        return;
    }
    // Only the final straight run can be taken back, its first corner included.
    const PathPoint& last = game.path[n - 1];
    bool otherX = false;
    bool otherY = false;
    for (int i = b; i < n; i++) {
        otherX = otherX || game.path[i].x != last.x;
        otherY = otherY || game.path[i].y != last.y;
    }
    if (otherX && otherY) {
        return;
    }
    playSound(SoundId::SecondClick);
    game.pathLength = b + 1;
}

int pathPointX(int i) {
    return i >= 0 && i < game.pathLength ? game.path[i].x : OutsidePath;
}

int pathPointY(int i) {
    return i >= 0 && i < game.pathLength ? game.path[i].y : OutsidePath;
}

// Loads the stored winning path of the current record in place of the path. A stored path
// that does not fit the grid on the board (only a damaged progress file holds one) is not
// loaded: the path stays as it was.
static void loadSolution() {
    const LevelRecord& record = currentRecord();
    if (record.state != LevelState::Solved ||
        !solutionIsDrawable(record.solution, record.solutionLength)) {
        return;
    }
    game.pathLength = record.solutionLength;
    for (int i = 0; i < record.solutionLength; i++) {
        game.path[i] = record.solution[i];
    }
}

// Adds the hover cell as the first point, or the whole free run from the last point to it in
// the last point's column or row. A run crossing the path, or a target in neither line, adds
// nothing.
static void extendPath() {
    int hx = game.hoverCellX;
    int hy = game.hoverCellY;
    if (game.pathLength == 0) {
        playSound(SoundId::FirstClick);
        game.path[0] = {hx, hy};
        game.pathLength = 1;
        return;
    }
    const PathPoint& last = game.path[game.pathLength - 1];
    int lx = last.x;
    int ly = last.y;
    if (hx == lx) {
        if (hy < ly && !segmentBlocked(lx, ly - 1, lx, hy, 0, -1)) {
            appendSegment(lx, ly - 1, lx, hy, 0, -1);
        }
        ly = game.path[game.pathLength - 1].y;
        if (hy > ly && !segmentBlocked(lx, ly + 1, lx, hy, 0, 1)) {
            appendSegment(lx, ly + 1, lx, hy, 0, 1);
        }
    } else if (hy == ly) {
        if (hx < lx && !segmentBlocked(lx - 1, ly, hx, ly, -1, 0)) {
            appendSegment(lx - 1, ly, hx, ly, -1, 0);
        }
        lx = game.path[game.pathLength - 1].x;
        if (hx > lx && !segmentBlocked(lx + 1, ly, hx, ly, 1, 0)) {
            appendSegment(lx + 1, ly, hx, ly, 1, 0);
        }
    }
}

bool updatePlay() {
    bool cancelled = false;
    game.hoverCellX = clampInto((game.mouseX - game.gridOriginX) / CellSize, game.gridWidth);
    game.hoverCellY = clampInto((game.mouseY - game.gridOriginY) / CellSize, game.gridHeight);

    // Input counts only while nothing flips and the path is not committed; the intro is
    // waited for step by step below.
    bool pathInput = game.clickActive && !anyCellFlipping() && !game.committed;
    bool introOver = game.introTimer == IntroDone;

    if (pathInput && introOver) {
        if (mouseIn(FlipButton)) {
            commitPath();
        }
        if (mouseIn(CancelButton)) {
            playSound(SoundId::Select);
            game.pathLength = 0;
            cancelled = true;
        }
    }

    // After a verdict the path is committed, so Replay does not ask for the gate.
    if (game.clickActive && introOver && mouseIn(ReplayButton) &&
        game.result != LevelResult::Pending) {
        startLevel(game.currentLevel, currentRecord().code);
    }

    int lengthBefore = game.pathLength;
    if (pathInput && introOver) {
        if (mouseIn(SolveButton)) {
            loadSolution();
        }
        if (!pathContains(game.hoverCellX, game.hoverCellY) && mouseInGrid()) {
            extendPath();
        }
    }

    // Right after an extension the hover cell is the last point, which is never cut.
    if (pathInput && pathContains(game.hoverCellX, game.hoverCellY) && mouseInGrid()) {
        truncatePathAt(game.hoverCellX, game.hoverCellY);
    }
    // A press on a cell that neither extends nor shortens the path is refused on screen.
    if (pathInput && introOver && game.leftPressed && mouseInGrid() &&
        game.pathLength == lengthBefore) {
        refuseAt({game.gridOriginX + CellSize * game.hoverCellX,
                  game.gridOriginY + CellSize * game.hoverCellY, CellSize, CellSize});
    }

    if (runCellTimers()) {
        playSound(SoundId::Explo1);
    }
    if (game.committed && game.result == LevelResult::Pending) {
        decideVerdict();
    }
    return cancelled;
}
