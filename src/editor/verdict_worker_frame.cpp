// The verdict where the program has one thread only (the browser edition): the board asked for
// is decided and rated in the next frame, on the frame's own time. A board of mostly one kind
// holds that frame up to a second or so; everywhere else verdict_worker_thread.cpp works it
// out beside the frames. Both hand the verdict to the game at the same frame when it is
// awaited, as the tests do, so the game's frames are the same in both.
#include "editor/verdict_worker.h"

#include "app/game_state.h"
#include "editor/design_verdict.h"

namespace {

struct Request {
    bool waiting;
    uint32_t frame; // the frame it was asked in
    SolverLevel level;
    uint32_t serial; // counted over the run, as the threaded worker does
};

Request request;

void work() {
    // Made once, the first time a verdict is worked out; tens of megabytes.
    static SolverContext* solver = new SolverContext();
    request.waiting = false;
    DesignVerdict verdict;
    decideDesign(solver, request.level, &verdict);
    rateDesign(solver, request.level, &verdict);
    if (request.serial != game.verdictSerial) {
        return;
    }
    game.verdictStage = 2;
    game.verdictSolvable = verdict.solvable;
    game.verdictWins = verdict.wins;
    game.verdictDifficulty = verdict.difficulty;
}

} // namespace

void askVerdict(const SolverLevel& level) {
    game.verdictSerial = ++request.serial;
    game.verdictStage = 0;
    game.verdictAge = 0;
    request.level = level;
    request.frame = game.frameCount;
    request.waiting = true;
}

void collectVerdict() {
    if (request.waiting && request.frame != game.frameCount) {
        work();
    }
}

void awaitVerdict() {
    if (request.waiting) {
        work();
    }
}
