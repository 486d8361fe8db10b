// Frame pacing in the page: each frame runs at its tick (16 ms, 50 in slow motion) on the
// page's clock, from a timeout set to it, not from the page's 60 repaints a second. Where
// nothing but the backdrop's drift moves, the frames ahead that change nothing run at once and
// the timeout is set to the tick of the first that shows, sounds or saves something
// (app/run_ahead.h), as the desktop's wait does: the drift's 31 pictures a second are then the
// only wake-ups. The library's events and every call the page makes wake the game first; while
// the page is hidden no frame runs, and after it the game goes on where it was.
#include "app/frame.h"
#include "app/game_state.h"
#include "app/platform.h"
#include "app/run_ahead.h"
#include "platform/web/platform_web.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <algorithm>
#include <cmath>

namespace {

// After a pause (a hidden page, a busy browser) the game goes on where it was instead of
// racing through the frames it missed.
const double MaxCatchUp = 100;
const int MostFramesAhead = 30;
// A timeout comes at the whole millisecond it was set to, or later; a frame whose tick is
// less than this away runs with the ones before it.
const double EarlyEnough = 1;

void (*frameDone)() = nullptr;
void (*gameEnded)() = nullptr;
double nextTick; // page time of the next frame not yet run
bool held;       // the frames up to that of heldTick ran ahead; the last waits for it
double heldTick;
int framesAhead;
long timer = 0; // the timeout set, 0 when none is
bool pageHidden = false;
bool stopped = false;
uint32_t deliveredBefore = ~0u;

void frameTimer(void*);

void wakeAt(double tick) {
    if (timer != 0) {
        emscripten_clear_timeout(timer);
    }
    double wait = std::max(0.0, std::ceil(tick - emscripten_get_now()));
    timer = emscripten_set_timeout(frameTimer, wait, nullptr);
}

// Whether frames may run ahead of their ticks: the last ones had no input and nothing is on
// its way that a frame run early would miss (an event not yet taken, an answer the editor's
// verdict waits for) or could not take back (the end of a committed path saves progress).
bool mayRunAhead() {
    bool quiet = eventsDelivered() == deliveredBefore;
    deliveredBefore = eventsDelivered();
    bool verdictComing = game.verdictSerial != 0 && game.verdictStage < 2;
    return quiet && !inputWaiting() && !game.quitRequested && !game.committed && !verdictComing;
}

// A frame that shows, sounds, saves or ends something waits for its tick.
bool frameDoesSomething() {
    return game.soundRequestCount > 0 || game.settingsChanged || game.quitRequested ||
           frameToPresent();
}

void runFrame() {
    stepFrame();
    frameDone();
}

void frameTimer(void*) {
    timer = 0;
    if (stopped || pageHidden) {
        return;
    }
    double now = emscripten_get_now();
    double period = framePeriod();
    if (held) {
        if (heldTick > now + EarlyEnough) {
            wakeAt(heldTick);
            return;
        }
        held = false;
        frameDone();
        nextTick = heldTick + period;
    }
    nextTick = std::max(nextTick, now - MaxCatchUp);
    while (nextTick <= now + EarlyEnough && !game.quitRequested) {
        runFrame();
        nextTick += framePeriod();
    }
    presentScreen();
    if (game.quitRequested) {
        stopped = true;
        gameEnded();
        return;
    }
    if (!mayRunAhead()) {
        wakeAt(nextTick);
        return;
    }
    keepRecord();
    framesAhead = 0;
    do {
        stepWithoutInput();
        framesAhead++;
    } while (framesAhead < MostFramesAhead && !frameDoesSomething());
    held = true;
    heldTick = nextTick + (framesAhead - 1) * framePeriod();
    wakeAt(heldTick);
}

} // namespace

void startFrames(void (*afterFrame)(), void (*ended)()) {
    frameDone = afterFrame;
    gameEnded = ended;
    nextTick = emscripten_get_now();
    wakeAt(nextTick);
}

// Back to the frame shown, then the frames whose ticks passed before now, with no events; the
// next frame, at its tick, takes what came.
void wakeGame() {
    if (!held) {
        return;
    }
    held = false;
    restoreRecord();
    double now = emscripten_get_now(), period = framePeriod();
    int passed = now < nextTick ? 0 : (int)((now - nextTick) / period) + 1;
    passed = std::min(passed, framesAhead - 1);
    for (int i = 0; i < passed; i++) {
        stepWithoutInput();
    }
    nextTick += passed * period;
    wakeAt(nextTick);
}

extern "C" EMSCRIPTEN_KEEPALIVE void webWake() {
    wakeGame();
}

// The page hidden: no frame runs until it is shown again.
extern "C" EMSCRIPTEN_KEEPALIVE void webPageShown(int shown) {
    wakeGame();
    pageHidden = !shown;
    if (pageHidden && timer != 0) {
        emscripten_clear_timeout(timer);
        timer = 0;
    } else if (!pageHidden && !stopped && frameDone && timer == 0) {
        wakeAt(nextTick);
    }
}
