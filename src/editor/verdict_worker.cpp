// The verdict's requests and what comes back of them: decided, then rated.
#include "editor/verdict_worker.h"

#include "app/game_state.h"
#include "editor/design_verdict.h"
#include "worker/solver_worker.h"

static const SolverJob VerdictJob = {2, {decideDesign, rateDesign}};

void askVerdict(const SolverLevel& level) {
    // A verdict still coming for a game record reset since must not pass for this one.
    game.verdictSerial = askSolver(SolverWorkerId::VerdictWorker, level, VerdictJob);
    game.verdictStage = 0;
    game.verdictAge = 0;
}

void collectVerdict() {
    tendSolver(SolverWorkerId::VerdictWorker);
    SolverAnswer verdict;
    int stage = solverAnswer(SolverWorkerId::VerdictWorker, game.verdictSerial, &verdict);
    if (stage < 0) {
        game.verdictStage = -1;
        return;
    }
    if (stage <= game.verdictStage) {
        return;
    }
    game.verdictStage = stage;
    game.verdictSolvable = static_cast<Solvability>(verdict.solvable);
    game.verdictWins = verdict.wins;
    game.verdictDifficulty = verdict.difficulty;
}

void awaitVerdict() {
    awaitSolver(SolverWorkerId::VerdictWorker);
    collectVerdict();
}
