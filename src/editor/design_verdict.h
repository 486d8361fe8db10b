// What the editor can say about a design: whether it can be won, and how hard it is. The one
// place the game asks the solver anything.
#pragma once

#include "solver/solver.h"

struct DesignVerdict {
    int solvable;   // 1 some path wins, 0 none, -1 no animal on the board to clear
    int wins;       // the distinct winning flip sets, once rated
    int difficulty; // the level tool's difficulty, once rated
};

// The design on the board, as the solver reads it.
SolverLevel designOnBoard();
// Whether some path wins: quick on any board (milliseconds on the heaviest 8 x 8 ones).
void decideDesign(SolverContext* solver, const SolverLevel& level, DesignVerdict* verdict);
// The winning sets and the difficulty of a level that can be won, exactly as the level tool
// rates it: up to a second or so on boards of mostly one kind, so never run in a frame.
void rateDesign(SolverContext* solver, const SolverLevel& level, DesignVerdict* verdict);
