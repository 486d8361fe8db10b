// Each worker is a thread of its own: it takes the latest board asked for and runs the job's
// steps on it, publishing the answer after each. It touches nothing of game: boards go in and
// answers come out through the worker's hand-over record below, under its lock; the frame copies
// them out. A worker whose thread could not start runs the same steps on the frame's thread, in
// the first frame after the board was asked for that tends it, or at once when it is awaited,
// as solver_worker_web.cpp does where the browser's Web Worker cannot start.
#include "worker/solver_worker.h"

#include "app/game_state.h"

#include <pthread.h>

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

// Where a worker's boards are worked out, settled at the first one asked for.
enum class WorkerPlace { NotSettled, OnThread, InFrames, NoSolver };

struct HandOver {
    std::mutex lock;
    std::condition_variable wake;     // a board was asked for
    std::condition_variable finished; // the worker is idle with nothing waiting
    WorkerPlace place;
    // Taken with the thread and never given back, like the thread: at exit the process ends the
    // workers wherever they are, and nothing they hold is kept anywhere. Waiting for one could
    // keep Esc waiting for a second while a rating runs.
    SolverContext* solver;
    bool waiting;     // a board is asked for and not yet taken up
    bool busy;        // the worker is on a board
    uint32_t askedIn; // the frame the waiting board was asked in, for a worker in the frames
    SolverLevel level;
    SolverJob job;
    uint32_t serial;     // of the board asked for last; counted over the process, never reused
    uint32_t doneSerial; // the board the published answer belongs to
    int doneSteps;       // the steps of its job done
    SolverAnswer done;
};

// Made once and never destroyed, like the workers.
HandOver* const handOvers = new HandOver[SolverWorkerCount]();

// What each worker's answers serve, for standard error.
const char* const workerUses[SolverWorkerCount] = {"the editor's verdict", "hints"};

void publish(HandOver& handOver, uint32_t serial, int steps, const SolverAnswer& answer) {
    std::lock_guard<std::mutex> hold(handOver.lock);
    handOver.doneSerial = serial;
    handOver.doneSteps = steps;
    handOver.done = answer;
}

// Runs the job of the waiting board; hold is held on entry and on return, and let go while a
// step runs.
void runWaiting(HandOver& handOver, std::unique_lock<std::mutex>& hold) {
    SolverLevel level = handOver.level;
    SolverJob job = handOver.job;
    uint32_t serial = handOver.serial;
    handOver.waiting = false;
    handOver.busy = true;
    SolverAnswer answer = {};
    // A board asked for since is worth more than the rest of this one's steps.
    for (int step = 0; step < job.stepCount && !handOver.waiting; step++) {
        hold.unlock();
        job.steps[step](handOver.solver, level, &answer);
        publish(handOver, serial, step + 1, answer);
        hold.lock();
    }
    handOver.busy = false;
    if (!handOver.waiting) {
        handOver.finished.notify_all();
    }
}

void* work(void* worker) {
    HandOver& handOver = handOvers[reinterpret_cast<intptr_t>(worker)];
    std::unique_lock<std::mutex> hold(handOver.lock);
    for (;;) {
        handOver.wake.wait(hold, [&handOver] { return handOver.waiting; });
        runWaiting(handOver, hold);
    }
}

// Takes the worker's solver and starts its thread; called under its lock, which the thread
// waits for.
WorkerPlace settle(SolverWorkerId worker) {
    HandOver& handOver = handOvers[static_cast<int>(worker)];
    handOver.solver = newSolverContext();
    if (handOver.solver == nullptr) {
        std::fprintf(stderr, "velmora: no memory for the solver of %s: it is not offered\n",
                     workerUses[static_cast<int>(worker)]);
        return WorkerPlace::NoSolver;
    }
    pthread_t thread;
    int error = pthread_create(&thread, nullptr, work,
                               reinterpret_cast<void*>(intptr_t{static_cast<int>(worker)}));
    if (error != 0) {
        std::fprintf(stderr, "velmora: no thread for %s (%s): it is worked out in the frames\n",
                     workerUses[static_cast<int>(worker)], std::strerror(error));
        return WorkerPlace::InFrames;
    }
    pthread_detach(thread);
    return WorkerPlace::OnThread;
}

} // namespace

uint32_t askSolver(SolverWorkerId worker, const SolverLevel& level, const SolverJob& job) {
    HandOver& handOver = handOvers[static_cast<int>(worker)];
    std::lock_guard<std::mutex> hold(handOver.lock);
    if (handOver.place == WorkerPlace::NotSettled) {
        handOver.place = settle(worker);
    }
    uint32_t serial = ++handOver.serial;
    handOver.level = level;
    handOver.job = job;
    handOver.askedIn = game.frameCount;
    handOver.waiting = handOver.place != WorkerPlace::NoSolver;
    handOver.wake.notify_one();
    return serial;
}

void tendSolver(SolverWorkerId worker) {
    HandOver& handOver = handOvers[static_cast<int>(worker)];
    std::unique_lock<std::mutex> hold(handOver.lock);
    if (handOver.place == WorkerPlace::InFrames && handOver.waiting &&
        handOver.askedIn != game.frameCount) {
        runWaiting(handOver, hold);
    }
}

int solverAnswer(SolverWorkerId worker, uint32_t serial, SolverAnswer* answer) {
    HandOver& handOver = handOvers[static_cast<int>(worker)];
    std::lock_guard<std::mutex> hold(handOver.lock);
    if (handOver.place == WorkerPlace::NoSolver) {
        return -1;
    }
    if (serial == 0 || handOver.doneSerial != serial || handOver.doneSteps == 0) {
        return 0;
    }
    *answer = handOver.done;
    return handOver.doneSteps;
}

void awaitSolver(SolverWorkerId worker) {
    HandOver& handOver = handOvers[static_cast<int>(worker)];
    std::unique_lock<std::mutex> hold(handOver.lock);
    if (handOver.place == WorkerPlace::InFrames && handOver.waiting) {
        runWaiting(handOver, hold);
    }
    handOver.finished.wait(hold, [&handOver] { return !handOver.waiting && !handOver.busy; });
}
