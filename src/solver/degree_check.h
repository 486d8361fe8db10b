// A quick test that a row choice cannot win, strong enough to settle most levels that cannot
// be won without walking their paths, and cheap enough to run on every row choice; and, for
// the solver's walks, which of their partial paths the rest of the board can still finish.
#pragma once

#include "solver/solver_level.h"

const int DegreeWords = 1 << (MaxSolverSide + 3) >> 6; // 64-bit words of a set of frontiers

// A set of frontiers of the degree check, by the number of path ends used (0..2): bit i of
// ends[e] is the frontier word i (described in degree_check.cpp).
struct Frontiers {
    uint64_t ends[3][DegreeWords];
};

// For every row boundary of a level, the frontiers from which the rows below it can be
// finished under the degree rule: below[y] for the boundary above grid row y, counting the
// ends used below it. A partial path above a boundary that no frontier there finishes
// cannot win.
struct FrontiersBelow {
    Frontiers below[MaxSolverSide + 2];
};

const int64_t AnyChoice = -1;

// For every row choice c whose candidates[c] is set: passes[c] is set when the cells it flips
// pass the degree check (described in degree_check.cpp), cleared when they cannot win.
// Returns the number of choices that pass.
int checkDegrees(const SolverLevel& level, const bool* candidates, bool* passes);

// The frontiers below every row boundary of level when its rows are chosen as choice, or
// chosen in any way for AnyChoice.
void frontiersBelow(const SolverLevel& level, int64_t choice, FrontiersBelow* out);

// Whether some frontier below the boundary above grid row y finishes a partial path that
// crosses it at the grid columns marked in columns with `ends` path ends used above.
bool finishesBelow(const FrontiersBelow& sets, int y, uint32_t columns, int ends);

// For every cell of a level under one row choice, the frontiers from which the cells from it
// on (row by row, each row from the left) can be finished under the degree rule: at[cell] for
// the cut before cell (x, y), cell y * width + x of the grid.
struct FrontiersAfter {
    int width; // grid columns, frame included
    Frontiers at[(MaxSolverSide + 2) * (MaxSolverSide + 2)];
};

// Given fromRow, only grid rows fromRow and above are worked out: out holds the rows below for
// a choice that agrees with this one there.
void frontiersAfter(const SolverLevel& level, RowChoice choice, FrontiersAfter* out,
                    int fromRow = -1);

// Whether some frontier at the cut before grid cell (x, y) finishes a partial path that crosses
// it at the columns marked in columns (steps down from row y - 1 at columns x and right of it,
// from row y left of it), steps into the cell from the left when stepIn is 1, and has used
// `ends` path ends.
bool finishesAfter(const FrontiersAfter& sets, int x, int y, uint32_t columns, int stepIn,
                   int ends);
