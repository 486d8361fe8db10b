// The figures of a level worked out the slow way, as an oracle for the rating: every row
// choice walked to the end on its own, with its fewest cells and its number of winning paths,
// and the figures summed and picked from those, choice by choice.
#pragma once

#include "solver/rating.h"

// The figures of a level already in its canonical form (canonicalLevel), path included, as
// rateLevel must give them for it.
void referenceFigures(SolverContext* solver, const SolverLevel& canonical, LevelFigures* figures);

// Whether two sets of figures agree on every figure, the path's cells included.
bool sameFigures(const LevelFigures& a, const LevelFigures& b);
