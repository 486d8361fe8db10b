// One worker thread takes the latest board asked for, decides it, publishes that, rates it
// and publishes again. It touches nothing of game: boards go in and verdicts come out through
// the hand-over record below, under its lock; the frame copies them into game.
#include "editor/verdict_worker.h"

#include "app/game_state.h"
#include "editor/design_verdict.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

struct HandOver {
    std::mutex lock;
    std::condition_variable wake;     // a board was asked for
    std::condition_variable finished; // the worker is idle with nothing waiting
    bool started;
    bool waiting; // a board is asked for and not yet taken up
    bool busy;    // the worker is on a board
    SolverLevel level;
    uint32_t serial;     // of the board asked for last; counted over the process, never reused
    uint32_t doneSerial; // the board the published verdict belongs to
    int doneStage;       // 1 decided, 2 rated
    DesignVerdict done;
};

// Made once and never destroyed, like the worker: at exit the process ends it wherever it is,
// and nothing it holds is kept anywhere. Waiting for it could keep Esc waiting for a second.
HandOver& handOver = *new HandOver();

void publish(uint32_t serial, int stage, const DesignVerdict& verdict) {
    std::lock_guard<std::mutex> hold(handOver.lock);
    handOver.doneSerial = serial;
    handOver.doneStage = stage;
    handOver.done = verdict;
}

void work() {
    // Tens of megabytes, cleared as they are made: on this thread, not in the frame that asked.
    SolverContext* solver = new SolverContext();
    std::unique_lock<std::mutex> hold(handOver.lock);
    for (;;) {
        handOver.wake.wait(hold, [] { return handOver.waiting; });
        SolverLevel level = handOver.level;
        uint32_t serial = handOver.serial;
        handOver.waiting = false;
        handOver.busy = true;
        hold.unlock();
        DesignVerdict verdict;
        decideDesign(solver, level, &verdict);
        publish(serial, 1, verdict);
        hold.lock();
        // A board asked for since is worth more than the rating of this one.
        if (!handOver.waiting) {
            hold.unlock();
            rateDesign(solver, level, &verdict);
            publish(serial, 2, verdict);
            hold.lock();
        }
        handOver.busy = false;
        if (!handOver.waiting) {
            handOver.finished.notify_all();
        }
    }
}

} // namespace

void askVerdict(const SolverLevel& level) {
    std::lock_guard<std::mutex> hold(handOver.lock);
    // A verdict still coming for a game record reset since must not pass for this one.
    game.verdictSerial = ++handOver.serial;
    game.verdictStage = 0;
    game.verdictAge = 0;
    handOver.level = level;
    handOver.waiting = true;
    if (!handOver.started) {
        handOver.started = true;
        std::thread(work).detach();
    }
    handOver.wake.notify_one();
}

void collectVerdict() {
    std::lock_guard<std::mutex> hold(handOver.lock);
    if (game.verdictSerial == 0 || handOver.doneSerial != game.verdictSerial ||
        handOver.doneStage <= game.verdictStage) {
        return;
    }
    game.verdictStage = handOver.doneStage;
    game.verdictSolvable = handOver.done.solvable;
    game.verdictWins = handOver.done.wins;
    game.verdictDifficulty = handOver.done.difficulty;
}

void awaitVerdict() {
    {
        std::unique_lock<std::mutex> hold(handOver.lock);
        handOver.finished.wait(hold, [] { return !handOver.waiting && !handOver.busy; });
    }
    collectVerdict();
}
