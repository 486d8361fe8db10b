// What the editor can say about a design: whether it can be won, and how hard it is (the
// solvable, wins and difficulty of a solver answer).
#pragma once

#include "worker/solver_worker.h"

// The design on the board, as the solver reads it.
SolverLevel designOnBoard();
// Whether some path wins: quick on any board (milliseconds on the heaviest 8 x 8 ones).
void decideDesign(SolverContext* solver, const SolverLevel& level, SolverAnswer* verdict);
// The winning sets and the difficulty of a level that can be won, exactly as the level tool
// rates it: up to a second or so on boards of mostly one kind, so never run in a frame.
void rateDesign(SolverContext* solver, const SolverLevel& level, SolverAnswer* verdict);
