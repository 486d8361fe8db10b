// The workers where the program has one thread only (the browser edition): a board asked for
// is worked out in the next frame that tends its worker, on the frame's own time, or at once
// when it is awaited. A rating of a board of mostly one kind holds that frame up to a second or
// so; everywhere else solver_worker_thread.cpp works boards out beside the frames. Answers are
// copied out at the points the askers choose, so the game's frames are the same in both.
#include "app/solver_worker.h"

#include "app/game_state.h"

#include <cstdio>

namespace {

struct Request {
    bool waiting;
    uint32_t frame; // the frame it was asked in
    SolverLevel level;
    SolverJob job;
    uint32_t serial; // counted over the run, as the threaded workers do
    int doneSteps;   // of the board of serial
    SolverAnswer done;
};

Request requests[SolverWorkerCount];

// One solver for every worker, as their boards are worked out one at a time: taken at the first
// board asked for and kept. Null when it could not be had; then nothing is worked out.
SolverContext* solver;
bool solverTaken;

void work(Request& request) {
    request.waiting = false;
    request.done = {};
    for (int step = 0; step < request.job.stepCount; step++) {
        request.job.steps[step](solver, request.level, &request.done);
    }
    request.doneSteps = request.job.stepCount;
}

} // namespace

uint32_t askSolver(SolverWorkerId worker, const SolverLevel& level, const SolverJob& job) {
    if (!solverTaken) {
        solverTaken = true;
        solver = newSolverContext();
        if (solver == nullptr) {
            std::fprintf(stderr, "velmora: no memory for the solver: the editor's verdict and "
                                 "hints are not offered\n");
        }
    }
    Request& request = requests[worker];
    request.serial++;
    request.level = level;
    request.job = job;
    request.frame = game.frameCount;
    request.waiting = solver != nullptr;
    request.doneSteps = 0;
    return request.serial;
}

void tendSolver(SolverWorkerId worker) {
    Request& request = requests[worker];
    if (request.waiting && request.frame != game.frameCount) {
        work(request);
    }
}

int solverAnswer(SolverWorkerId worker, uint32_t serial, SolverAnswer* answer) {
    const Request& request = requests[worker];
    if (solverTaken && solver == nullptr) {
        return -1;
    }
    if (serial == 0 || request.serial != serial || request.doneSteps == 0) {
        return 0;
    }
    *answer = request.done;
    return request.doneSteps;
}

void awaitSolver(SolverWorkerId worker) {
    if (requests[worker].waiting) {
        work(requests[worker]);
    }
}
