// Boards worked out by the exact solver beside the frame loop: the editor's verdict on a design
// and the hint's plan for a level. A run of the solver can take milliseconds (a rating up to a
// second), and no frame may wait for it. Each worker has a thread of its own, with its own
// solver (solver_worker_thread.cpp); in the browser, whose page has one thread, the boards go
// to a Web Worker with a solver of its own (solver_worker_web.cpp). Nothing of game
// goes in or comes out on the worker's side: a board goes in with askSolver, and the answer is
// copied out by whoever asked, at a point of its own choosing. The game stays a function of its
// input events wherever that point is fixed by the input (the hint takes its plan when H is
// pressed, waiting for it if need be) or the answer is awaited after each frame (the tests).
//
// A worker takes its solver (tens of megabytes) and its thread at the first board asked of it.
// One whose thread (or Web Worker) cannot start works its boards out in the frames; one whose
// solver cannot be had works nothing out, and what it would answer
// is not offered. Either is said once on standard error, and play goes on.
#pragma once

#include "solver/solver.h"

enum class SolverWorkerId { VerdictWorker, PlanWorker };
const int SolverWorkerCount = 2;

// What a worker works out about a board; each job fills in the fields it answers.
struct SolverAnswer {
    int solvable;    // 1 some path wins, 0 none, -1 nothing on the board the solver takes
    int wins;        // the distinct winning flip sets, once rated
    int difficulty;  // the level tool's difficulty, once rated
    SolverPath path; // a winning path, when the job plans one
};

// One step of a job. The steps of a job run in order; the answer is handed over after each.
using SolverStep = void (*)(SolverContext* solver, const SolverLevel& level, SolverAnswer* answer);

const int MaxSolverSteps = 2;

struct SolverJob {
    int stepCount;
    SolverStep steps[MaxSolverSteps];
};

// Asks the worker about a board. The serial it returns (never 0, never reused by this worker)
// names the board; an older board of the worker not yet taken up is dropped, and one it is on
// skips its remaining steps.
uint32_t askSolver(SolverWorkerId worker, const SolverLevel& level, const SolverJob& job);
// Where no thread or Web Worker could start, works out a board asked for in an earlier frame;
// elsewhere nothing (the worker is on it). Called once a frame by whoever asked.
void tendSolver(SolverWorkerId worker);
// The steps done so far for the board of serial, with the answer after them in answer; 0 (and
// answer untouched) when none is done yet or a later board was asked for since; -1 when the
// worker has no solver, so that no board of it is ever worked out.
int solverAnswer(SolverWorkerId worker, uint32_t serial, SolverAnswer* answer);
// Waits until the worker has done every step of the latest board asked for.
void awaitSolver(SolverWorkerId worker);
