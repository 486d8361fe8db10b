// The level as the solver reads it, its row choices, and the checks a player makes at a glance:
// the words every other file of the solver uses (solver.h tells the order to read them in).
#pragma once

#include "app/game_state.h"

#include <cstdint>

const int MaxSolverSide = 8; // interior cells in each direction

// A level as the solver reads it: the interior size (1 to MaxSolverSide each way) and, for every
// interior row y (0 = top), bit x of rowsA[y] set when interior cell x holds AnimalA.
struct SolverLevel {
    int width;
    int height;
    uint8_t rowsA[MaxSolverSide];
};

// A path in board cells, frame included, in drawing order.
struct SolverPath {
    int length;
    PathPoint points[MaxPathLength];
};

// One row choice per interior row: bit y set means row y flips its AnimalA cells (and ends
// all AnimalB), clear means it flips its AnimalB cells.
using RowChoice = uint32_t;

// The cells a row choice flips.
int flipCount(const SolverLevel& level, RowChoice choice);

// Whether a row choice passes the checks a player makes at a glance, each one needed for a win:
// there is something to flip; every cell to flip can be reached from another one or from the
// frame; at most two of them are dead ends (the path's two ends); and all of them hang together
// through each other and the frame.
bool plausible(const SolverLevel& level, RowChoice choice);

// The level upside down, and the choice of it that flips what choice flips in the level:
// the low `rows` bits of choice in the opposite order.
SolverLevel upsideDown(const SolverLevel& level);
RowChoice turnedChoice(RowChoice choice, int rows);

// The level on the board (gridWidth, gridHeight, the interior kinds).
SolverLevel solverLevelFromBoard();
// Puts a level's size and kinds on the board, for encodeLevelCode.
void solverLevelToBoard(const SolverLevel& level);
