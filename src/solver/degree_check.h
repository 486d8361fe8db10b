// A quick test that a row choice cannot win, strong enough to settle most levels that cannot
// be won without walking their paths, and cheap enough to run on every row choice.
#pragma once

#include "solver/solver.h"

// For every row choice c whose candidates[c] is set: passes[c] is set when the cells it flips
// pass the degree check (described in degree_check.cpp), cleared when they cannot win.
// Returns the number of choices that pass.
int checkDegrees(const SolverLevel& level, const bool* candidates, bool* passes);
