// The workers in the browser: the page has one thread, so each board asked for goes to a Web
// Worker (web/solver-worker.js) that runs this same program a second time, with a memory and a
// solver of its own, and never its main. The board and the job go over as their bytes: the
// job's steps are entries of the program's function table, the same in both. The answer comes
// back after each step, in a message the page hands to webSolverAnswered between frames, so the
// frame that asks stays as cheap as the desktop's.
//
// A board that is awaited and not yet answered is worked out at once, here, on a solver taken
// for that; where the Web Worker cannot start (or stops), boards are worked out in the next
// frame that tends their worker, on the frame's own time, as one thread allows.
#include "worker/solver_worker.h"

#include "app/game_state.h"
#include "platform/web/platform_web.h"

#include <emscripten.h>

#include <cstdio>

extern "C" {
int webStartSolverWorker();
void webPostSolverJob(int worker, uint32_t serial, const void* level, int levelSize,
                      const void* job, int jobSize, int answerSize);
}

namespace {

struct Request {
    bool waiting;   // asked for, its steps not all done
    uint32_t frame; // the frame it was asked in
    SolverLevel level;
    SolverJob job;
    uint32_t serial; // counted over the run, as the threaded workers do
    int doneSteps;   // of the board of serial
    SolverAnswer done;
};

Request requests[SolverWorkerCount];

enum class WorkerState { WorkerNotStarted, WorkerRunning, WorkerFailed };
WorkerState workerState = WorkerState::WorkerNotStarted;
bool workerWithoutSolver; // the Web Worker said it could not have its solver

// This side's solver, for boards awaited or worked out in the frames: taken when first needed.
// Null when it could not be had; then nothing is worked out here.
SolverContext* solver;
bool solverTaken;

void sayNoSolver() {
    std::fprintf(stderr, "velmora: no memory for the solver: the editor's verdict and hints "
                         "are not offered\n");
}

bool haveSolver() {
    if (!solverTaken) {
        solverTaken = true;
        solver = newSolverContext();
        if (solver == nullptr) {
            sayNoSolver();
        }
    }
    return solver != nullptr;
}

void work(Request& request) {
    request.waiting = false;
    if (!haveSolver()) {
        return;
    }
    request.done = {};
    for (int step = 0; step < request.job.stepCount; step++) {
        request.job.steps[step](solver, request.level, &request.done);
    }
    request.doneSteps = request.job.stepCount;
}

// The Web Worker's side: its own solver, taken at its first step.
SolverContext* workerSolver;
bool workerSolverTaken;

} // namespace

uint32_t askSolver(SolverWorkerId worker, const SolverLevel& level, const SolverJob& job) {
    if (workerState == WorkerState::WorkerNotStarted) {
        workerState =
            webStartSolverWorker() ? WorkerState::WorkerRunning : WorkerState::WorkerFailed;
    }
    Request& request = requests[static_cast<int>(worker)];
    request.serial++;
    request.level = level;
    request.job = job;
    request.frame = game.frameCount;
    request.waiting = true;
    request.doneSteps = 0;
    if (workerState == WorkerState::WorkerRunning) {
        webPostSolverJob(static_cast<int>(worker), request.serial, &request.level,
                         (int)sizeof request.level, &request.job, (int)sizeof request.job,
                         (int)sizeof request.done);
    }
    return request.serial;
}

void tendSolver(SolverWorkerId worker) {
    Request& request = requests[static_cast<int>(worker)];
    if (workerState == WorkerState::WorkerFailed && request.waiting &&
        request.frame != game.frameCount) {
        work(request);
    }
}

int solverAnswer(SolverWorkerId worker, uint32_t serial, SolverAnswer* answer) {
    const Request& request = requests[static_cast<int>(worker)];
    if ((solverTaken && solver == nullptr) ||
        (workerWithoutSolver && workerState == WorkerState::WorkerRunning)) {
        return -1;
    }
    if (serial == 0 || request.serial != serial || request.doneSteps == 0) {
        return 0;
    }
    *answer = request.done;
    return request.doneSteps;
}

void awaitSolver(SolverWorkerId worker) {
    if (requests[static_cast<int>(worker)].waiting) {
        work(requests[static_cast<int>(worker)]);
    }
}

// A step's answer from the Web Worker: taken when it is for the latest board and goes further
// than what is had of it; steps -1 when the worker has no solver.
extern "C" EMSCRIPTEN_KEEPALIVE void webSolverAnswered(int worker, uint32_t serial, int steps,
                                                       const SolverAnswer* answer) {
    wakeGame();
    if (worker < 0 || worker >= SolverWorkerCount) {
        return;
    }
    if (steps < 0) {
        workerWithoutSolver = true;
        return;
    }
    Request& request = requests[worker];
    if (serial != request.serial || steps <= request.doneSteps) {
        return;
    }
    request.done = *answer;
    request.doneSteps = steps;
    request.waiting = steps < request.job.stepCount;
}

// The Web Worker could not start or has stopped: boards go to the frames from now on.
extern "C" EMSCRIPTEN_KEEPALIVE void webSolverWorkerFailed() {
    wakeGame();
    workerState = WorkerState::WorkerFailed;
}

// In the Web Worker: step step of the job on the board, its answer so far in answer. The steps
// in the job, 0 once the step is past them, -1 when the worker can have no solver.
extern "C" EMSCRIPTEN_KEEPALIVE int webSolverStep(const SolverLevel* level, const SolverJob* job,
                                                  int step, SolverAnswer* answer) {
    if (!workerSolverTaken) {
        workerSolverTaken = true;
        workerSolver = newSolverContext();
        if (workerSolver == nullptr) {
            sayNoSolver();
        }
    }
    if (workerSolver == nullptr) {
        return -1;
    }
    if (step < 0 || step >= job->stepCount || step >= MaxSolverSteps) {
        return 0;
    }
    job->steps[step](workerSolver, *level, answer);
    return job->stepCount;
}
