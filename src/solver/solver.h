// The level solver: whether some drawable path wins a level, one such path, and what the
// search can tell about a level (how many flip sets win, how short a winning path can be,
// whether the winning path is essentially unique). Plain data in, plain data out; it reads
// no game state except in solverLevelFromBoard. Levels have an interior of 1 to 8 cells each
// way, as every level code the game and the level tool take.
#pragma once

#include "app/game_state.h"

#include <cstdint>

const int MaxSolverSide = 8; // interior cells in each direction

// A level as the solver reads it: the interior size and, for every interior row y (0 = top),
// bit x of rowsA[y] set when interior cell x holds AnimalA.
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

// What the solver knows about one row choice.
struct ChoiceOutcome {
    int flipCells;    // cells the choice flips
    int shortestPath; // fewest cells, frame included, of a path that wins with it
    uint64_t paths;   // winning paths with it that start and end on animals, up to 2^64 - 1
    bool plausible;   // passes the quick checks a player makes at a glance
    bool wins;
};

// Whether some drawable path wins the level; when one does and path is not null, it gets one,
// starting and ending on animals (not always the shortest: shortestPathFor gives that).
bool solveLevel(const SolverLevel& level, SolverPath* path);

// The tries solveLevel makes (solver.cpp tells what each one does, and in which order).
enum SolverTry { FirstChoicesTry, DegreeCheckTry, WholeWalkTry, DepthFirstTry };

// The try that settled the last call of solveLevel.
SolverTry lastSolverTry();

// Every row choice of the level, decided: outcomes[choice] for choice 0 .. 2^height - 1.
// Returns the number of winning choices, which is the number of distinct winning flip sets.
int decideEveryChoice(const SolverLevel& level, ChoiceOutcome* outcomes);

// A winning path with the fewest cells for one winning row choice; false if it does not win.
bool shortestPathFor(const SolverLevel& level, RowChoice choice, SolverPath* path);

// Whether every winning path of this row choice takes the same steps from animal to animal
// and steps out to the frame from the same animals as the given winning path: all of them
// then differ only in the frame cells they run along.
bool essentiallyUnique(const SolverLevel& level, RowChoice choice, const SolverPath& path);

// The cells a row choice flips.
int flipCount(const SolverLevel& level, RowChoice choice);

// The level upside down, and the choice of it that flips what choice flips in the level:
// the low `rows` bits of choice in the opposite order.
SolverLevel upsideDown(const SolverLevel& level);
RowChoice turnedChoice(RowChoice choice, int rows);

// The level on the board (gridWidth, gridHeight, the interior kinds).
SolverLevel solverLevelFromBoard();
// Puts a level's size and kinds on the board, for encodeLevelCode.
void solverLevelToBoard(const SolverLevel& level);
