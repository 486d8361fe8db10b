// The commit and what follows it: the flip and clear timers, the row scan and the verdict.
//
// All flips of a commit start together and end in the same timer pass. The pass visits the
// whole array row by row, so a row scan run when an earlier cell's flip ends still sees the
// later cells flipping; only the scan after the last flip sees the board settled. Cells
// marked by that scan whose clear step comes later in the same pass are counted once at
// once and keep 31 frames; the others keep 32. The rows below the grid are uniform margin,
// so every scan marks something and the explosion sounds once per commit.
#include "puzzle/play.h"

#include "audio/sound.h"
#include "progress/level_table.h"
#include "progress/progress_file.h"

static bool isAnimal(CellKind kind) {
    return kind == CellKind::AnimalA || kind == CellKind::AnimalB;
}

void commitPath() {
    if (game.committed) {
        return;
    }
    playSound(SoundId::Flip);
    game.committed = true;
    for (int i = 0; i < game.pathLength; i++) {
        Cell& cell = game.cells[game.path[i].x][game.path[i].y];
        if (isAnimal(cell.kind)) {
            cell.flipTimer = FlipFrames;
        }
    }
    // The points stay in path for the verdict to store.
    game.committedLength = game.pathLength;
    game.pathLength = 0;
}

bool runCellTimers() {
    bool marked = false;
    for (int y = 0; y < GridCells; y++) {
        for (int x = 0; x < GridCells; x++) {
            Cell& cell = game.cells[x][y];
            if (cell.flipTimer > 0) {
                cell.flipTimer--;
                if (cell.flipTimer == 0) {
                    cell.kind =
                        cell.kind == CellKind::AnimalA ? CellKind::AnimalB : CellKind::AnimalA;
                    marked = markUniformRows();
                }
            }
            if (cell.clearTimer > 0) {
                cell.clearTimer--;
                if (cell.clearTimer == 0) {
                    cell.kind = CellKind::Empty;
                }
            }
        }
    }
    return marked;
}

bool markUniformRows() {
    bool marked = false;
    for (int y = 0; y < GridCells; y++) {
        bool flipping = false;
        bool holdsA = false;
        bool holdsB = false;
        for (int x = 0; x < GridCells; x++) {
            const Cell& cell = game.cells[x][y];
            flipping = flipping || cell.flipTimer > 0;
            holdsA = holdsA || cell.kind == CellKind::AnimalA;
            holdsB = holdsB || cell.kind == CellKind::AnimalB;
        }
        if (flipping || (holdsA && holdsB)) {
            continue;
        }
        // Empty cells are marked too, and a running clear starts again.
        for (int x = 0; x < GridCells; x++) {
            Cell& cell = game.cells[x][y];
            if (cell.kind != CellKind::Frame) {
                cell.clearTimer = ClearFrames;
                marked = true;
            }
        }
    }
    return marked;
}

void decideVerdict() {
    bool animalsLeft = false;
    for (int x = 0; x < game.gridWidth; x++) {
        for (int y = 0; y < game.gridHeight; y++) {
            const Cell& cell = game.cells[x][y];
            if (cell.flipTimer > 0 || cell.clearTimer > 0) {
                return;
            }
            animalsLeft = animalsLeft || isAnimal(cell.kind);
        }
    }
    if (animalsLeft) {
        game.result = LevelResult::Failed;
        playSound(SoundId::Failed);
        return;
    }
    game.result = LevelResult::Complete;
    playSound(SoundId::LevComplete);
    // A design played from the editor is in no slot: nothing is stored or saved.
    if (game.currentPage == TrialPage) {
        return;
    }
    storeSolution();
    saveProgress(); // a completed level is kept at once; play goes on whether or not it could be
}
