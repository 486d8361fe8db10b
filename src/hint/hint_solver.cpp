// The game's one call into the solver: the board on screen in, a winning path out.
#include "hint/hint.h"

#include "solver/solver.h"
#include "solver/solver_level.h"

// The solver's working memory, kept for the whole run; only what a search touches is ever
// paged in.
static SolverContext solver;

bool solveBoard(PathPoint* points, int* length) {
    *length = 0;
    int width = game.gridWidth - 2;
    int height = game.gridHeight - 2;
    if (width < 1 || width > MaxSolverSide || height < 1 || height > MaxSolverSide) {
        return false;
    }
    static SolverPath path;
    if (!solveLevel(&solver, solverLevelFromBoard(), &path)) {
        return false;
    }
    for (int i = 0; i < path.length; i++) {
        points[i] = path.points[i];
    }
    *length = path.length;
    return true;
}
