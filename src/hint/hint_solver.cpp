// The hint's plan from the solver: the board on screen goes to the plan's worker when the
// level starts, and the path it finds comes back when H is first pressed.
#include "hint/hint.h"

#include "solver/solver_level.h"
#include "worker/solver_worker.h"

// A winning path for the level, on the worker.
static void planPath(SolverContext* solver, const SolverLevel& level, SolverAnswer* answer) {
    answer->solvable = 0;
    answer->path.length = 0;
    if (level.width < 1 || level.height < 1) {
        return;
    }
    answer->solvable = solveLevel(solver, level, &answer->path) ? 1 : 0;
}

static const SolverJob PlanJob = {1, {planPath}};

// The board on screen as the solver takes it; one without an interior, or wider or taller
// than the solver goes, as an empty level, which no path wins.
static SolverLevel boardToPlan() {
    int width = game.gridWidth - 2;
    int height = game.gridHeight - 2;
    if (width < 1 || width > MaxSolverSide || height < 1 || height > MaxSolverSide) {
        return SolverLevel{};
    }
    return solverLevelFromBoard();
}

void planHint() {
    if (game.hintSerial == 0) {
        game.hintSerial = askSolver(SolverWorkerId::PlanWorker, boardToPlan(), PlanJob);
    }
    tendSolver(SolverWorkerId::PlanWorker);
}

bool takeHintPlan() {
    planHint();
    if (game.hintPlanned) {
        return false;
    }
    awaitSolver(SolverWorkerId::PlanWorker);
    SolverAnswer plan;
    bool answered = solverAnswer(SolverWorkerId::PlanWorker, game.hintSerial, &plan) > 0;
    game.hintPlanned = true;
    game.hintSolvable = answered && plan.solvable == 1;
    game.hintBaseLength = game.hintSolvable ? plan.path.length : 0;
    for (int i = 0; i < game.hintBaseLength; i++) {
        game.hintBase[i] = plan.path.points[i];
    }
    return true;
}
