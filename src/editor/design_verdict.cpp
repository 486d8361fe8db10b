// The verdict on a design, from the exact solver and its rating.
#include "editor/design_verdict.h"

#include "solver/rating.h"

SolverLevel designOnBoard() {
    return solverLevelFromBoard();
}

// A code can give a board with no interior in one direction: there is nothing to flip, and a
// commit of any path completes it at once. The solver takes only levels with an interior.
static bool hasAnimals(const SolverLevel& level) {
    return level.width > 0 && level.height > 0;
}

void decideDesign(SolverContext* solver, const SolverLevel& level, SolverAnswer* verdict) {
    *verdict = {};
    if (!hasAnimals(level)) {
        verdict->solvable = -1;
        return;
    }
    verdict->solvable = solveLevel(solver, level, nullptr) ? 1 : 0;
}

void rateDesign(SolverContext* solver, const SolverLevel& level, SolverAnswer* verdict) {
    if (verdict->solvable != 1) {
        return;
    }
    LevelFigures figures;
    rateDifficulty(solver, level, &figures);
    verdict->wins = figures.wins;
    verdict->difficulty = figures.difficulty;
}
