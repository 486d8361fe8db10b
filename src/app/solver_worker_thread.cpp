// Each worker is a thread of its own: it takes the latest board asked for and runs the job's
// steps on it, publishing the answer after each. It touches nothing of game: boards go in and
// answers come out through the worker's hand-over record below, under its lock; the frame copies
// them out.
#include "app/solver_worker.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <type_traits>

namespace {

struct HandOver {
    std::mutex lock;
    std::condition_variable wake;     // a board was asked for
    std::condition_variable finished; // the worker is idle with nothing waiting
    bool started;
    bool waiting; // a board is asked for and not yet taken up
    bool busy;    // the worker is on a board
    SolverLevel level;
    SolverJob job;
    uint32_t serial;     // of the board asked for last; counted over the process, never reused
    uint32_t doneSerial; // the board the published answer belongs to
    int doneSteps;       // the steps of its job done
    SolverAnswer done;
};

// Made once and never destroyed, like the workers: at exit the process ends them wherever they
// are, and nothing they hold is kept anywhere. Waiting for one could keep Esc waiting for a
// second while a rating runs.
HandOver* const handOvers = new HandOver[SolverWorkerCount]();

// The workers' solvers, tens of megabytes each: only what a search touches is ever paged in.
// Nothing undoes them at exit, so a worker on one may run on until the process is gone.
SolverContext solvers[SolverWorkerCount];
static_assert(std::is_trivially_destructible<SolverContext>::value,
              "a worker's solver is still in use while the process exits");

void publish(HandOver& handOver, uint32_t serial, int steps, const SolverAnswer& answer) {
    std::lock_guard<std::mutex> hold(handOver.lock);
    handOver.doneSerial = serial;
    handOver.doneSteps = steps;
    handOver.done = answer;
}

void work(SolverWorkerId worker) {
    HandOver& handOver = handOvers[worker];
    SolverContext* solver = &solvers[worker];
    std::unique_lock<std::mutex> hold(handOver.lock);
    for (;;) {
        handOver.wake.wait(hold, [&handOver] { return handOver.waiting; });
        SolverLevel level = handOver.level;
        SolverJob job = handOver.job;
        uint32_t serial = handOver.serial;
        handOver.waiting = false;
        handOver.busy = true;
        SolverAnswer answer = {};
        // A board asked for since is worth more than the rest of this one's steps.
        for (int step = 0; step < job.stepCount && !handOver.waiting; step++) {
            hold.unlock();
            job.steps[step](solver, level, &answer);
            publish(handOver, serial, step + 1, answer);
            hold.lock();
        }
        handOver.busy = false;
        if (!handOver.waiting) {
            handOver.finished.notify_all();
        }
    }
}

} // namespace

uint32_t askSolver(SolverWorkerId worker, const SolverLevel& level, const SolverJob& job) {
    HandOver& handOver = handOvers[worker];
    std::lock_guard<std::mutex> hold(handOver.lock);
    uint32_t serial = ++handOver.serial;
    handOver.level = level;
    handOver.job = job;
    handOver.waiting = true;
    if (!handOver.started) {
        handOver.started = true;
        std::thread(work, worker).detach();
    }
    handOver.wake.notify_one();
    return serial;
}

void tendSolver(SolverWorkerId) {}

int solverAnswer(SolverWorkerId worker, uint32_t serial, SolverAnswer* answer) {
    HandOver& handOver = handOvers[worker];
    std::lock_guard<std::mutex> hold(handOver.lock);
    if (serial == 0 || handOver.doneSerial != serial || handOver.doneSteps == 0) {
        return 0;
    }
    *answer = handOver.done;
    return handOver.doneSteps;
}

void awaitSolver(SolverWorkerId worker) {
    HandOver& handOver = handOvers[worker];
    std::unique_lock<std::mutex> hold(handOver.lock);
    handOver.finished.wait(hold, [&handOver] { return !handOver.waiting && !handOver.busy; });
}
