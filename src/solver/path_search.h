// A depth-first search for a winning path, the way a player looks for one: from an animal,
// step by step, each row's kind to flip fixed by the first cell the path takes in it. Quick
// on boards with room to spare, where the exact walk of solver.cpp is at its slowest. It
// gives up after a number of steps, so it can only ever say yes.
#pragma once

#include "solver/solver.h"

// True with a winning path (trimmed: it starts and ends on animals) in *path when the search
// finds one within `steps` steps.
bool searchPath(const SolverLevel& level, int steps, SolverPath* path);
// The same with every row's kind to flip fixed by a row choice (bit r set: row r flips its
// AnimalA cells).
bool searchPathFor(const SolverLevel& level, RowChoice choice, int steps, SolverPath* path);
