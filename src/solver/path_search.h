// A depth-first search for a winning path under one row choice, the way a player looks for
// one: from an animal, step by step, the animal with the fewest ways on first. Quick on
// boards with room to spare, where the exact walk of solver.cpp is at its slowest. It gives
// up after a number of steps, so it can only ever say yes.
#pragma once

#include "solver/solver.h"

// True with a path (trimmed: it starts and ends on animals) that flips exactly the cells of
// the row choice (bit r set: row r flips its AnimalA cells) in *path, when the search finds
// one within `steps` steps.
bool searchPath(const SolverLevel& level, RowChoice choice, int steps, SolverPath* path);
