// The board and its level start.
#include "puzzle/grid.h"

#include "codes/level_code.h"
#include "input/screen_rects.h"

#include <cstdlib>

int nextRandom() {
    // A 32-bit linear congruential step, the upper bits taken as the value.
    game.randomState = game.randomState * 1103515245u + 12345u;
    return (int)((game.randomState >> 16) & 0x7FFF);
}

static void pickSpritePair() {
    game.spriteA = nextRandom() % 7;
    do {
        game.spriteB = nextRandom() % 7;
    } while (game.spriteB == game.spriteA);
    if (game.palMode) {
        bool even = nextRandom() % 2 == 0;
        game.spriteA = even ? 11 : 12;
        game.spriteB = even ? 12 : 11;
    }
}

Point gridOrigin(int width, int height) {
    return {GridCentre.x - (CellSize * width) / 2, GridCentre.y - (CellSize * height) / 2};
}

void startLevel(int index, const char* code) {
    game.currentLevel = index;
    game.introTimer = index == EditorBlank ? IntroDone : 0;
    game.pathLength = 0;
    game.panelAutoOpenDelay = 0;
    for (auto& column : game.cells) {
        for (Cell& cell : column) {
            cell.kind = index == EditorBlank ? CellKind::AnimalA : CellKind::Empty;
        }
    }
    pickSpritePair();
    if (index != EditorBlank) {
        decodeLevelCode(code);
    }
    Point origin = gridOrigin(game.gridWidth, game.gridHeight);
    game.gridOriginX = origin.x;
    game.gridOriginY = origin.y;
    // The four frame lines run through the whole array, margin included.
    for (int x = 0; x < GridCells; x++) {
        for (int y = 0; y < GridCells; y++) {
            Cell& cell = game.cells[x][y];
            cell.flipTimer = 0;
            cell.clearTimer = 0;
            if (x == 0 || x == game.gridWidth - 1 || y == 0 || y == game.gridHeight - 1) {
                cell.kind = CellKind::Frame;
            }
        }
    }
    game.committed = false;
    game.result = LevelResult::Pending;
    // A new board gets its own hint, asked for in its first Play frame: a plan still coming
    // for the board before is never taken for it.
    game.hintSerial = 0;
    game.hintPlanned = false;
    game.hintLength = 0;
    game.hintRuns = 0;
}

bool anyCellFlipping() {
    for (const auto& column : game.cells) {
        for (const Cell& cell : column) {
            if (cell.flipTimer > 0) {
                return true;
            }
        }
    }
    return false;
}

bool solutionIsDrawable(const PathPoint* points, int length) {
    if (length < 0 || length > MaxPathLength) {
        return false;
    }
    bool seen[GridCells][GridCells] = {};
    for (int i = 0; i < length; i++) {
        int x = points[i].x;
        int y = points[i].y;
        if (x < 0 || x >= game.gridWidth || y < 0 || y >= game.gridHeight || seen[x][y]) {
            return false;
        }
        if (i > 0 && std::abs(x - points[i - 1].x) + std::abs(y - points[i - 1].y) != 1) {
            return false;
        }
        seen[x][y] = true;
    }
    return true;
}
